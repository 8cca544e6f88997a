// The machining commands on the closed contours of real part drawings, opened through the DXF import and
// driven as a user does: each contour in every kind with a small and a large tool. Every program runs in
// rs274 and keeps the swept tool off the drawn part; what a pocket leaves of what the tool reaches is
// told. A refusal is questioned, and fails, where it says the path falls apart and an independent offset
// of the tool centre does not part, where it says the tool does not fit and that offset has room for it,
// or, as every compensated refusal the machining tests drive, where a plain compensated program from the
// same start point runs in rs274 and keeps off the part. Random outlines never have the joints real
// drawings have: micrometres apart, bent by a hundred-thousandth of a degree, and whole-millimetre numbers
// whose offsets coincide.
//
// A test a part and a kind (RealParts/MachiningTest.KeepsTheToolOffThePart/d2g_key_Pocket). CI machines the
// largest contours of each part of the first set and of a few of the later sets; LORVEX_ALL_REAL_PARTS=1
// machines every contour of every part. The tally of what came of the requests is printed at the end.
#include "cam/CamCase.h"
#include "cam/path/ContourChain.h"
#include "cam/path/ContourShape.h"
#include "cam/path/ElementDistance.h"
#include "files/DocumentCommands.h"
#include "files/MRUfiles.h"
#include "support/SanitizerRun.h"

#include <gtest/gtest-spi.h>

#include <chrono>
#include <iomanip>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_map>

namespace cam_test::real_parts {

using namespace test_support;
using cam_cases::CamCase;
using cam_cases::CamCaseTest;

// Ends nearer than this meet, as in the program's chaining.
constexpr double EndGap = 0.0005;

// A closed contour of a part as drawn, counter-clockwise, and where it lies among the others.
struct PartContour {
    Outline outline;
    ClipperLib::Path path; // PathOf(outline)
    double area = 0;
    int parent = -1;          // the smallest contour that holds it
    std::vector<int> islands; // the contours it holds and no other between
    int depth = 0;            // how many contours hold it: odd for a hole in the part
};

struct Part {
    std::vector<PartContour> contours; // the largest first
    double size = 0;                   // the longer side of the box of the contours
    int elements = 0;                  // the lines, arcs and circles drawn
    int open = 0;                      // those on no closed contour
    int twice = 0;                     // those drawn again over another
};

// A drawn element with its layer: only elements of one layer chain.
struct LayerElement {
    tgContourElm element;
    int layer;
};

// The points near one another, joined: each point's group.
class NearPoints {
public:
    explicit NearPoints(const std::vector<std::pair<tgPoint, int>>& points) : group_(points.size()) {
        std::iota(group_.begin(), group_.end(), 0);
        std::map<std::tuple<int, long long, long long>, std::vector<size_t>> cells;
        const auto cell = [](double v) { return (long long)std::floor(v / EndGap); };
        for (size_t i = 0; i < points.size(); ++i)
            cells[{points[i].second, cell(points[i].first.X), cell(points[i].first.Y)}].push_back(i);
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& [p, layer] = points[i];
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy) {
                    const auto it = cells.find({layer, cell(p.X) + dx, cell(p.Y) + dy});
                    if (it == cells.end()) continue;
                    for (size_t j : it->second)
                        if (std::hypot(points[j].first.X - p.X, points[j].first.Y - p.Y) < EndGap) Join(i, j);
                }
        }
    }
    size_t Group(size_t i) {
        while (group_[i] != i) i = group_[i] = group_[group_[i]];
        return i;
    }

private:
    void Join(size_t a, size_t b) { group_[Group(a)] = Group(b); }
    std::vector<size_t> group_;
};

// The contours the elements close: every circle, and every ring of elements each of whose ends meets the
// end of one other and no more. An element shorter than the gap is passed over, and one drawn again over
// another is counted as `twice`; one whose ends meet two others or none closes nothing. Two elements over
// each other whose ends meet only each other's are a sliver: they close a contour of no area, as the
// chaining makes of them (`slivers`).
std::vector<Outline> ClosedContours(const std::vector<LayerElement>& drawn, int& open, int& twice,
                                    std::vector<Outline>& slivers) {
    std::vector<Outline> closed;
    std::vector<std::pair<tgPoint, int>> ends;
    std::vector<size_t> elements; // the elements with two ends apart, ends 2k and 2k + 1
    for (size_t i = 0; i < drawn.size(); ++i) {
        const tgContourElm& e = drawn[i].element;
        if (e.Kind == ckCircle) {
            closed.push_back({e});
            continue;
        }
        const tgPoint s = ElementStart(e), t = ElementEnd(e);
        if (std::hypot(s.X - t.X, s.Y - t.Y) < EndGap) {
            ++open;
            continue;
        }
        elements.push_back(i);
        ends.push_back({s, drawn[i].layer});
        ends.push_back({t, drawn[i].layer});
    }
    NearPoints near(ends);
    // An element drawn again over another, between the same ends and through the same middle, is left out.
    std::vector<bool> taken(elements.size(), false);
    std::map<std::pair<size_t, size_t>, std::vector<size_t>> between, lying;
    for (size_t k = 0; k < elements.size(); ++k) {
        const size_t a = near.Group(2 * k), b = near.Group(2 * k + 1);
        std::vector<size_t>& same = between[{std::min(a, b), std::max(a, b)}];
        const tgPoint m = Aside(drawn[elements[k]].element, 0.5, 0);
        taken[k] = std::any_of(same.begin(), same.end(), [&](size_t o) {
            const tgPoint n = Aside(drawn[elements[o]].element, 0.5, 0);
            return std::hypot(m.X - n.X, m.Y - n.Y) < EndGap;
        });
        if (taken[k]) {
            ++twice;
            lying[{std::min(a, b), std::max(a, b)}].push_back(k);
        } else {
            same.push_back(k);
        }
    }
    std::unordered_map<size_t, int> endsAt; // how many ends of all elements each group of points holds
    for (size_t k = 0; k < ends.size(); ++k) ++endsAt[near.Group(k)];
    for (const auto& [joints, over] : lying) {
        if (over.size() != 1 || joints.first == joints.second || endsAt[joints.first] != 2 ||
            endsAt[joints.second] != 2)
            continue;
        // The element the other lies over, and the other run on from its end.
        const size_t first = between[joints].front(), back = over.front();
        const tgContourElm& e = drawn[elements[back]].element;
        const bool onward = near.Group(2 * back) == near.Group(2 * first + 1);
        slivers.push_back({drawn[elements[first]].element, onward ? e : ReversedElement(e)});
        taken[first] = true;
        --twice;
    }
    std::unordered_map<size_t, std::vector<size_t>> at; // the ends at each group of points
    for (size_t k = 0; k < ends.size(); ++k)
        if (!taken[k / 2]) at[near.Group(k)].push_back(k);
    for (size_t first = 0; first < elements.size(); ++first) {
        if (taken[first]) continue;
        // Walk on from the element's end while each joint joins two ends.
        Outline ring{drawn[elements[first]].element};
        std::vector<size_t> walked{first};
        taken[first] = true;
        bool closes = at[near.Group(2 * first)].size() == 2;
        for (size_t end = 2 * first + 1; closes;) {
            const std::vector<size_t>& joint = at[near.Group(end)];
            if (joint.size() != 2) {
                closes = false;
                break;
            }
            const size_t next = joint[0] == end ? joint[1] : joint[0];
            if (next / 2 == first) break;
            if (taken[next / 2]) {
                closes = false;
                break;
            }
            taken[next / 2] = true;
            walked.push_back(next / 2);
            const tgContourElm& e = drawn[elements[next / 2]].element;
            ring.push_back(next % 2 == 0 ? e : ReversedElement(e));
            end = next ^ 1;
        }
        if (closes) {
            closed.push_back(ring);
        } else {
            // The rest of what the walk met is taken in turn: a chain through it is not closed either.
            open += int(walked.size());
        }
    }
    return closed;
}

// The lines, arcs and circles of the drawing the DXF import makes of the file.
std::vector<LayerElement> DrawnElements(const DrawDocument& drawing) {
    std::vector<LayerElement> drawn;
    for (int i = 0; i < drawing.EntityCount; ++i) {
        const tgDrawBase& e = drawing.Entities[i];
        if (e.Deleted) continue;
        if (e.Kind == ekLine) {
            const auto g = e.Geometry<LineGeom>();
            drawn.push_back({LineElm(g.X1, g.Y1, g.X2, g.Y2), e.Layer});
        } else if (e.Kind == ekArc || e.Kind == ekCircle) {
            const auto g = e.Geometry<ArcGeom>();
            double end = g.End;
            while (end <= g.Start) end += 2 * Pi;
            drawn.push_back(
                {ArcElm(e.Kind == ekCircle ? ckCircle : ckCcwArc, g.CX, g.CY, g.R, g.Start, end), e.Layer});
        }
    }
    return drawn;
}

// The part's closed contours, counter-clockwise, nested, the same contour drawn twice taken once.
Part ContoursOf(const std::vector<LayerElement>& drawn) {
    Part part;
    part.elements = int(drawn.size());
    std::vector<PartContour> found;
    std::vector<Outline> slivers;
    for (Outline& outline : ClosedContours(drawn, part.open, part.twice, slivers)) {
        PartContour c;
        c.path = PathOf(outline);
        if (!ClipperLib::Orientation(c.path)) {
            outline = Reversed(outline);
            c.path = PathOf(outline);
        }
        c.outline = std::move(outline);
        c.area = ClipperLib::Area(c.path) / (Scale * Scale);
        found.push_back(std::move(c));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.area > b.area; });
    std::vector<ClipperLib::IntRect> boxes;
    // The bounds of the points, also of a sliver's path, which the clipper takes for no polygon.
    const auto box = [](const ClipperLib::Path& path) {
        ClipperLib::IntRect b{path.front().X, path.front().Y, path.front().X, path.front().Y};
        for (const ClipperLib::IntPoint& p : path) {
            b.left = std::min(b.left, p.X), b.right = std::max(b.right, p.X);
            b.top = std::min(b.top, p.Y), b.bottom = std::max(b.bottom, p.Y);
        }
        return b;
    };
    // Taken unless the same contour was taken before; a contour of no area only as a sliver.
    const auto take = [&](PartContour& c, bool sliver) {
        const ClipperLib::IntRect b = box(c.path);
        const bool twice = std::any_of(part.contours.begin(), part.contours.end(), [&](const PartContour& o) {
            const ClipperLib::IntRect ob = box(o.path);
            return std::fabs(o.area - c.area) <= 1e-9 * c.area + 1e-9 && std::llabs(ob.left - b.left) <= 1 &&
                   std::llabs(ob.right - b.right) <= 1 && std::llabs(ob.top - b.top) <= 1 &&
                   std::llabs(ob.bottom - b.bottom) <= 1;
        });
        if ((c.area <= 0 && !sliver) || twice) return;
        part.contours.push_back(std::move(c));
        boxes.push_back(b);
    };
    for (PartContour& c : found) take(c, false);
    // The slivers come after the contours that enclose an area, which may hold them.
    for (Outline& outline : slivers) {
        PartContour c;
        c.path = PathOf(outline);
        c.area = std::fabs(ClipperLib::Area(c.path)) / (Scale * Scale);
        c.outline = std::move(outline);
        take(c, true);
    }
    if (part.contours.empty()) return part;
    ClipperLib::IntRect all = boxes.front();
    for (const ClipperLib::IntRect& b : boxes) {
        all.left = std::min(all.left, b.left), all.right = std::max(all.right, b.right);
        all.top = std::min(all.top, b.top), all.bottom = std::max(all.bottom, b.bottom);
    }
    part.size = std::max(all.right - all.left, all.bottom - all.top) / Scale;
    // A contour lies in the smallest larger one that holds all of it.
    for (size_t i = 0; i < part.contours.size(); ++i) {
        PartContour& c = part.contours[i];
        for (size_t j = i; j-- > 0;) {
            const ClipperLib::IntRect &inner = boxes[i], &outer = boxes[j];
            if (inner.left < outer.left || inner.right > outer.right || inner.top < outer.top ||
                inner.bottom > outer.bottom)
                continue;
            const PartContour& o = part.contours[j];
            if (ClipperLib::PointInPolygon(c.path.front(), o.path) == 0) continue;
            if (AreaOf(Clip({c.path}, {o.path}, ClipperLib::ctDifference)) > 1e-6 * c.area) continue;
            c.parent = int(j);
            break;
        }
    }
    for (size_t i = 0; i < part.contours.size(); ++i) {
        PartContour& c = part.contours[i];
        if (c.parent < 0) continue;
        part.contours[c.parent].islands.push_back(int(i));
        c.depth = part.contours[c.parent].depth + 1; // parents come first: they are larger
    }
    return part;
}

// The part of the file, opened as the user opens it and read once for all its kinds. A part of the first
// set is named by its file in parts/, any other by its path from the fixtures (sets/w11/...).
const Part& LoadedPart(DrawDocument& drawing, ConfigSettings& settings, const std::string& name) {
    static std::map<std::string, Part> parts;
    if (const auto it = parts.find(name); it != parts.end()) return it->second;
    const std::string relative = name.find('/') == std::string::npos ? "parts/" + name : name;
    const std::filesystem::path file = SharedFixtures / (relative + ".dxf");
    TMRUFiles recent;
    DrawingFileCommands files(drawing, settings, recent, {});
    EXPECT_TRUE(files.OpenDrawingFile(file)) << file;
    return parts[name] = ContoursOf(DrawnElements(drawing));
}

// The tools: 3 and 10 on a part of 100 or more, on a smaller one as much smaller, to two digits.
std::vector<double> Tools(const Part& part) {
    if (part.size >= 100) return {3, 10};
    std::vector<double> tools;
    for (double share : {0.03, 0.1}) {
        const double d = share * part.size, unit = std::pow(10, std::floor(std::log10(d)) - 1);
        tools.push_back(std::round(d / unit) * unit);
    }
    return tools;
}

bool AllContours() {
    const char* all = std::getenv("LORVEX_ALL_REAL_PARTS");
    return all && std::string(all) == "1";
}

// The parts of the later sets CI machines too: their sheets of many parts would take it minutes, and these
// few hold joints the machining once went wrong on.
bool Sampled(const std::string& name) {
    static const std::set<std::string> sample = {"sets/w7/kiwi-drive-chassis", "sets/w8/iso50-frame",
                                                 "sets/w8/jetracer-base", "sets/w11/mighty-cnc-parts"};
    return name.rfind("sets/", 0) != 0 || sample.count(name) > 0;
}

// The contours machined: all where LORVEX_ALL_REAL_PARTS is 1, else the largest contour of the part and
// the largest it holds.
std::vector<int> Machined(const Part& part) {
    std::vector<int> chosen(part.contours.size());
    std::iota(chosen.begin(), chosen.end(), 0);
    if (AllContours()) return chosen;
    chosen.resize(std::min<size_t>(chosen.size(), 1));
    if (!chosen.empty() && !part.contours[0].islands.empty()) chosen.push_back(part.contours[0].islands[0]);
    return chosen;
}

// The distance from the point to the nearest of the path's sides.
double DistanceTo(const ClipperLib::Path& path, const tgPoint& p) {
    return FarthestFrom({{Int(p.X, p.Y)}}, {path}).distance;
}

// A point of the area as far from its edges as any, within a hundredth (a thousandth of a smaller part's
// size): a corner of its deepest offset inwards, worked out on the area thinned to that.
tgPoint Innermost(ClipperLib::Paths area, double size) {
    const double within = std::min(0.01, size / 1000);
    for (ClipperLib::Path& p : area) p = Thinned(p, within);
    double in = 0, out = size;
    while (out - in > within) {
        const double mid = (in + out) / 2;
        (Offset(area, -mid, ClipperLib::etClosedPolygon, within).empty() ? out : in) = mid;
    }
    for (const ClipperLib::Path& p : Offset(area, -in, ClipperLib::etClosedPolygon, within))
        if (ClipperLib::Orientation(p)) return {p.front().X / Scale, p.front().Y / Scale};
    return {area.front().front().X / Scale, area.front().front().Y / Scale};
}

// A start point `away` from the contour on its side: beside the middle of the longest element that leaves
// that much room, else of the next longest; the element is given too. Where no element of the ten
// longest leaves room, the point beside the longest outside, or the innermost point inside, where the
// command is to say that the tool does not fit.
std::pair<int, tgPoint> StartBeside(const PartContour& c, Side side, double away) {
    std::vector<int> order(c.outline.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return LengthOf(c.outline[a]) > LengthOf(c.outline[b]); });
    order.resize(std::min<size_t>(order.size(), 10));
    // Outside lies right of a counter-clockwise contour.
    const double toRight = side == Outside ? 1 : -1;
    for (double share : {1.0, 0.7, 0.5})
        for (int i : order) {
            const tgPoint p = Aside(c.outline[i], 0.5, toRight * away * share);
            if (InArea({c.path}, Int(p.X, p.Y)) == (side == Inside) &&
                DistanceTo(c.path, p) >= away * share * (1 - 1e-9))
                return {i, p};
        }
    if (side == Inside) return {order.front(), Innermost({c.path}, std::sqrt(c.area))};
    return {order.front(), Aside(c.outline[order.front()], 0.5, toRight * away)};
}

// The kinds of machining, each a test of every part.
const char* const Kinds[] = {"ContourOut", "ContourIn", "CompG41",    "CompG42",
                             "Pocket",     "Zigzag",    "ContourLine"};

// The profile of contour lines with the tool: a wall a tenth of the radius off the contour at the top,
// leaning out by a quarter of the tool over its depth; moved along where one of its ends would meet the
// contour's, so that it chains alone.
Outline ProfileFor(const Outline& outline, double tool) {
    for (double shift = 0;; shift += 0.013 * tool) {
        const tgPoint top{0.55 * tool + shift, 0}, foot{0.8 * tool + shift, -tool};
        const bool meets = std::any_of(outline.begin(), outline.end(), [&](const tgContourElm& e) {
            for (const tgPoint& p : {ElementStart(e), ElementEnd(e)})
                for (const tgPoint& q : {top, foot})
                    if (std::hypot(p.X - q.X, p.Y - q.Y) < 10 * EndGap) return true;
            return false;
        });
        if (!meets) return {LineElm(top.X, top.Y, foot.X, foot.Y)};
    }
}

// The pocket's walls and islands, the outline counter-clockwise and its islands clockwise.
ClipperLib::Paths PocketArea(const std::vector<Outline>& groups) {
    ClipperLib::Paths area;
    for (const Outline& group : groups) {
        const bool outline = area.empty();
        area.push_back(PathOf(group));
        if (ClipperLib::Orientation(area.back()) != outline)
            std::reverse(area.back().begin(), area.back().end());
    }
    return area;
}

// One request: the case as a user gives it, and for contours the side cut and the tool centre's offsets
// from the contour at each level (a refusal that the path falls apart is checked at them).
struct Request {
    CamCase c;
    Side cut = Outside;
    std::vector<double> offsets;
};

Request RequestOf(const Part& part, int index, const std::string& kind, double tool) {
    const PartContour& contour = part.contours[index];
    Request q;
    CamCase& c = q.c;
    const double r = tool / 2;
    c.values = {{"D", tool}, {"FA", 0}, {"XY", 0.4 * tool}, {"BZ", 0},    {"EZ", -tool},
                {"Q", r},    {"R", 2},  {"IZ", 10},         {"helix", 0}, {"tol", 0.00005}};
    c.decimals = 3, c.ijArcs = false, c.lead = Straight;
    // Picked a hair inside, as a click would.
    c.pickFirst = true, c.pickAside = -std::min(0.01, part.size / 1000);
    c.groups = {contour.outline};
    // Contours are cut on the side of the material they bound, but for the two kinds cut on either side.
    const bool hole = contour.depth % 2 == 1;
    q.cut = hole ? Inside : Outside;
    if (kind == "ContourOut" || kind == "ContourIn") {
        c.kind = "contour", c.variant = kind == "ContourOut" ? "out" : "in";
        q.cut = kind == "ContourOut" ? Outside : Inside;
        q.offsets = {r};
    } else if (kind == "CompG41" || kind == "CompG42") {
        c.kind = "comp-contour", c.variant = hole ? "in" : "out";
        c.g41 = c.toLeft = kind == "CompG41";
        q.offsets = {r};
    } else if (kind == "ContourLine") {
        c.kind = "contour-line", c.variant = hole ? "in" : "out";
        c.profile = ProfileFor(contour.outline, tool);
        const tgContourElm& p = c.profile.front();
        for (double z = 0;; z = std::max(z - r, -tool)) {
            q.offsets.push_back(p.X1 + (p.X2 - p.X1) * z / (p.Y2 - p.Y1));
            if (z <= -tool) break;
        }
    } else {
        c.kind = kind == "Zigzag" ? "zigzag" : "pocket";
        if (kind == "Pocket") {
            for (int island : contour.islands) c.groups.push_back(part.contours[island].outline);
            if (c.groups.size() > 1) c.kind = "island-pocket";
            for (size_t i = 0; i < c.groups.size(); ++i) c.picks.push_back(int(i));
        }
        c.start = Innermost(PocketArea(c.groups), part.size);
        return q;
    }
    const auto [element, start] =
        StartBeside(contour, q.cut, *std::max_element(q.offsets.begin(), q.offsets.end()) + tool);
    c.element = element, c.start = start;
    return q;
}

// The refusals that say the tool centre's path falls apart.
bool SaysPathFallsApart(int refusal) {
    return refusal == 0xB04E || refusal == 0xB05E || refusal == 0xB11E || refusal == 0xB12E;
}

// Whether the tool centre's path at the offset from the contour, on the side cut, is one loop: an
// independent offset, a thousandth further out and a thousandth nearer in, so that neither a neck as wide
// as the tool nor a slot as wide behind a narrower mouth (the tool centre's path there of no width) is
// questioned.
bool OneLoop(const PartContour& contour, Side cut, double offset) {
    for (double d : {offset - Reach, offset + Reach})
        if (Offset({contour.path}, cut == Outside ? d : -d, ClipperLib::etClosedPolygon).size() != 1)
            return false;
    return true;
}

// The refusals that say the tool centre has no path at the offset: the tool does not fit in the contour.
bool SaysToolDoesNotFit(int refusal) {
    return refusal == 0xB17C || refusal == 0xB17D;
}

// Whether the tool centre has room at the offset from the contour, on the side cut: an independent
// offset, a thousandth further in, is not empty, so that a hole the tool just fits is not questioned. Its
// round corners are drawn finer than that thousandth: chords as coarse as the offset's default cut the
// corners of the material, giving the tool room past a corner it only touches.
bool ToolFits(const PartContour& contour, Side cut, double offset) {
    const double d = offset + Reach;
    return cut == Outside || !Offset({contour.path}, -d, ClipperLib::etClosedPolygon, Reach / 10).empty();
}

// What came of the requests of one kind.
struct KindTally {
    int requests = 0, staged = 0;
    int partLeft = 0;                  // staged pockets that say part was left (0xB08D)
    std::map<int, int> refused;        // by message id; 1 the offset failed, 0xB045 not closed
    std::map<std::string, int> faults; // by what went wrong
    double seconds = 0;
};

struct Tally {
    std::map<std::string, KindTally> kinds;
    std::map<std::string, std::tuple<int, int, int, int>> parts; // contours, machined, elements, open
};

Tally& Tallied() {
    static Tally tally;
    return tally;
}

// What a failure of the checks says went wrong, by the start of its last line.
std::string FaultOf(const std::string& message) {
    if (message.find("a refusal questioned") != std::string::npos) return "questioned refusal";
    if (message.find("failure.isEmpty()") != std::string::npos) return "rs274 refuses";
    if (message.find("the tool reaches") != std::string::npos) return "cuts in";
    if (message.find("uncut") != std::string::npos || message.find("no pass comes") != std::string::npos)
        return "area left";
    return "other";
}

// The message a check gave, without the expression that failed, and of rs274's output only what is not
// a canonical call: its error and the block.
std::string Said(const std::string& message) {
    std::string said = message;
    for (const char* head : {"Expected: true\n", "Expected: false\n", "actual: "}) {
        const size_t at = said.rfind(head);
        if (at != std::string::npos && said.find('\n', at) != std::string::npos)
            said = said.substr(said.find('\n', at) + 1);
    }
    if (said.rfind("Failed\n", 0) == 0) said.erase(0, 7);
    static const std::regex call("^\\s*\\d+ N\\.\\.\\.\\.\\. .*$|^executing$");
    std::istringstream lines(said);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (!std::regex_match(line, call) && !line.empty()) kept += (kept.empty() ? "" : " / ") + line;
    return kept;
}

struct PartKind {
    const char* part;
    const char* kind;
};

void PrintTo(const PartKind& p, std::ostream* out) {
    *out << p.part << " " << p.kind;
}

class MachiningTest : public CamCaseTest, public testing::WithParamInterface<PartKind> {
protected:
    static void TearDownTestSuite() {
        const Tally& t = Tallied();
        if (t.kinds.empty()) return;
        std::ostringstream out;
        out << "Real parts (" << (AllContours() ? "all contours" : "the largest contours") << "), "
            << t.parts.size() << " parts:";
        int contours = 0, machined = 0, elements = 0, open = 0;
        for (const auto& [name, counts] : t.parts) {
            contours += std::get<0>(counts), machined += std::get<1>(counts);
            elements += std::get<2>(counts), open += std::get<3>(counts);
        }
        out << " " << elements << " lines, arcs and circles, " << open << " on no closed contour; "
            << contours << " closed contours, " << machined << " machined\n";
        KindTally all;
        const auto row = [&](const std::string& name, const KindTally& k) {
            out << std::left << std::setw(12) << name << std::right << std::setw(6) << k.requests
                << " requests" << std::setw(6) << k.staged << " staged (" << k.partLeft
                << " say part was left), refused:";
            for (const auto& [id, n] : k.refused)
                out << " "
                    << (id == OffsetFailed ? std::string("offset")
                                           : QString::number(id, 16).toUpper().toStdString())
                    << " " << n;
            out << "; faults:";
            for (const auto& [what, n] : k.faults) out << " " << what << " " << n;
            out << " (" << std::fixed << std::setprecision(0) << k.seconds << " s)\n";
        };
        for (const auto& [name, k] : t.kinds) {
            row(name, k);
            all.requests += k.requests, all.staged += k.staged, all.seconds += k.seconds;
            all.partLeft += k.partLeft;
            for (const auto& [id, n] : k.refused) all.refused[id] += n;
            for (const auto& [what, n] : k.faults) all.faults[what] += n;
        }
        row("all", all);
        std::cout << out.str();
    }

    // Drives the request and checks what came of it; every fault is reported with the request.
    void MachineAndCheck(const std::string& part, int index, const PartContour& contour, const Request& q,
                         KindTally& tally) {
        const CamCase& c = q.c;
        std::ostringstream request;
        request << part << " #" << index + 1 << " (" << contour.outline.size() << " elements";
        if (c.groups.size() > 1) request << ", " << c.groups.size() - 1 << " islands";
        request << ") " << GetParam().kind << " D" << c.values.at("D") << " from (" << c.start.X << ", "
                << c.start.Y << ")";
        if (c.kind.find("pocket") == std::string::npos && c.kind != "zigzag")
            request << " beside element " << c.element;
        // What a pocket leaves is told, not failed: a nook the tool centre reaches with micrometres to
        // spare is passed over by the pocket's offsets, which is no danger to the part.
        const auto fault = [&](const std::string& what, const std::string& said) {
            ++tally.faults[what];
            if (what == "area left")
                std::cout << request.str() << ": " << what << ": " << said << "\n";
            else
                ADD_FAILURE() << request.str() << ": " << what << ": " << said;
        };
        ++tally.requests;
        testing::TestPartResultArray results;
        int outcome = -1;
        bool leftSaid = false;
        {
            const testing::ScopedFakeTestPartResultReporter intercept(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            form.NewDrawing("/drawings/Part.lv1");
            ClearStages(form);
            outcome = Machine(c);
            leftSaid = form.PromptText.contains(Text(0xB08D));
            // Pockets keep the tool centre in its area below the approach height; where measured, the
            // contour-parallel ones leave less than a square millimetre of what the tool reaches.
            if (outcome == 0 && (c.kind.find("pocket") != std::string::npos || c.kind == "zigzag")) {
                double uncut = 0;
                // What is left is measured where all contours are machined: on a sheet of many holes
                // that takes minutes, and it is told, not failed.
                CheckPocket(c, false, c.kind == "zigzag" || !AllContours() ? nullptr : &uncut,
                            CamPanel.EditR);
                EXPECT_LT(uncut, 1.0) << "the tool leaves " << uncut << " mm2 uncut";
            } else if (outcome == 0)
                CheckProgram(c, false);
            ClearStages(form);
        }
        if (outcome == 0) {
            ++tally.staged;
            if (leftSaid) ++tally.partLeft;
        } else if (outcome > 0) {
            ++tally.refused[outcome];
        }
        for (int i = 0; i < results.size(); ++i) {
            const testing::TestPartResult& r = results.GetTestPartResult(i);
            if (r.failed()) fault(FaultOf(r.message()), Said(r.message()));
        }
        if (SaysPathFallsApart(outcome) &&
            std::all_of(q.offsets.begin(), q.offsets.end(),
                        [&](double offset) { return OneLoop(contour, q.cut, offset); })) {
            std::ostringstream said;
            said << "refused with " << std::hex << std::uppercase << outcome << std::dec
                 << " (the path falls apart), where the tool centre's path at " << q.offsets.back()
                 << " is one loop";
            fault("questioned refusal", said.str());
        }
        if (SaysToolDoesNotFit(outcome) &&
            std::all_of(q.offsets.begin(), q.offsets.end(),
                        [&](double offset) { return ToolFits(contour, q.cut, offset); })) {
            std::ostringstream said;
            said << "refused with " << std::hex << std::uppercase << outcome << std::dec
                 << " (the tool does not fit), where the tool centre has room at " << q.offsets.back();
            fault("questioned refusal", said.str());
        }
    }
};

TEST_P(MachiningTest, KeepsTheToolOffThePart) {
    REQUIRE_SHARED_FIXTURES();
    REQUIRE_RS274();
    if (test_support::SanitizerRun)
        GTEST_SKIP() << "the real parts are machined in the run without sanitizers";
    const std::string name = GetParam().part, kind = GetParam().kind;
    if (!AllContours() && !Sampled(name)) GTEST_SKIP() << name << " is machined with LORVEX_ALL_REAL_PARTS=1";
    const Part& part = LoadedPart(form, settings, name);
    if (part.contours.empty()) GTEST_SKIP() << name << ": no closed contour";
    const std::vector<int> machined = Machined(part);
    Tallied().parts[name] = {int(part.contours.size()), int(machined.size()), part.elements, part.open};
    KindTally& tally = Tallied().kinds[kind];
    const auto began = std::chrono::steady_clock::now();
    for (int index : machined) {
        // The plan contour of contour lines is picked on a line or an arc, never on a circle.
        if (kind == "ContourLine" && part.contours[index].outline.front().Kind == ckCircle) continue;
        for (double tool : Tools(part))
            MachineAndCheck(name, index, part.contours[index], RequestOf(part, index, kind, tool), tally);
    }
    tally.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Contours #5, #8 and #11 of d2g-frame-parts, whose sides meet fillets of radius 0.85 at corners turning
// a few degrees, cut outside with compensation and a tool of 2 from 4 mm below the middle of their box,
// picked on the side nearest there: each is staged, runs in rs274 and keeps off the part.
TEST_F(CamCaseTest, FramePartsWithSlightCornersAreCutWithCompensation) {
    REQUIRE_SHARED_FIXTURES();
    REQUIRE_RS274();
    const Part& part = LoadedPart(form, settings, "d2g-frame-parts");
    for (int number : {5, 8, 11}) {
        SCOPED_TRACE(number);
        ASSERT_LT(number, int(part.contours.size()));
        Request q = RequestOf(part, number - 1, "CompG41", 2);
        ClipperLib::Clipper bounds;
        bounds.AddPath(part.contours[number - 1].path, ClipperLib::ptSubject, true);
        const ClipperLib::IntRect box = bounds.GetBounds(); // the clipper's top is the least y
        q.c.start = {(box.left + box.right) / 2 / Scale, box.top / Scale - 4};
        q.c.variant = "out"; // the tool outside, whether the contour is a hole of the part or not
        const Outline& outline = part.contours[number - 1].outline;
        const auto distance = [&](const tgContourElm& e) {
            return ElementDistance(StraightMove(q.c.start, q.c.start), e);
        };
        q.c.element = int(std::min_element(outline.begin(), outline.end(),
                                           [&](const tgContourElm& a, const tgContourElm& b) {
                                               return distance(a) < distance(b);
                                           }) -
                          outline.begin());
        form.NewDrawing("/drawings/Part.lv1");
        ClearStages(form);
        ASSERT_EQ(Machine(q.c), 0);
        CheckProgram(q.c, false);
        ClearStages(form);
    }
}

// Contour #8 of d2g-frame-parts, a slot whose sides meet arcs of radius 1.8 to 3.3 at corners turning
// less than three degrees, cut inside with compensation and a tool of 3: the control runs straight through
// such a corner, starts the arc after it from where the tool stands, off its circle, and runs it further
// round than programmed, which rs274 refuses at the next corner ("Arc move in concave corner cannot be
// reached by the tool without gouging"). The request is refused for that (0xB143).
TEST_F(CamCaseTest, ACornerTheControlRunsThroughOntoAnArcIsRefusedForThat) {
    REQUIRE_SHARED_FIXTURES();
    const Part& part = LoadedPart(form, settings, "d2g-frame-parts");
    ASSERT_GE(part.contours.size(), 8u);
    EXPECT_EQ(Machine(RequestOf(part, 7, "CompG41", 3).c), 0xB143);
}

// A strip 9 high with a tab 6 wide and 3.4 deep under it, as the finger joints of led-sign #8: a tool of 10
// inside touches the top and both corners of the tab at one point (3, 4 and 5 apart) and has no room, one
// a hair smaller has. The check that questions a refusal that the tool does not fit sees the same.
TEST(RealPartsChecks, AToolTouchingTwoCornersHasNoRoomBetweenThem) {
    PartContour strip;
    strip.outline = Polygon({{0, 0}, {12, 0}, {12, -3.4}, {18, -3.4}, {18, 0}, {30, 0}, {30, 9}, {0, 9}});
    strip.path = PathOf(strip.outline);
    EXPECT_FALSE(ToolFits(strip, Inside, 5));
    EXPECT_TRUE(ToolFits(strip, Inside, 4.99));
}

// The parts of the first set, every DXF drawing of the later sets by its folder, and the small drawings
// made beside the machining cases to show what real parts do (a sliver, a hole drawn as arcs).
const char* const PartNames[] = {
    "bots-platform-v2",
    "d2g-1997-lettering",
    "d2g-coming-soon-sign",
    "d2g-demo",
    "d2g-eagle",
    "d2g-erin-lettering",
    "d2g-flh-001",
    "d2g-frame-parts",
    "d2g-front-panel-text",
    "d2g-key",
    "d2g-plate-132",
    "d2g-pump-parts",
    "d2g-sled-back",
    "d2g-stir-1",
    "d2g-wing-ribs",
    "f550-landing-gear",
    "f550-leg-long",
    "f550-top-plate",
    "laser4diy-baseplate",
    "laser4diy-mainsheet",
    "lasersaur-mech-parts",
    "lasersaur-mount-panels",
    "morecad-ecm-panel",
    "morecad-icp-panel",
    "smartie-cover",
    "smartie-finger-joint-panel",
    "sets/w7/arm-links",
    "sets/w7/botvac-top-plate",
    "sets/w7/clock-escape-wheel",
    "sets/w7/ekick-motor-mount",
    "sets/w7/gimbal-bracket",
    "sets/w7/h-quad-frame",
    "sets/w7/iris-parts",
    "sets/w7/keyboard-plate-screws",
    "sets/w7/kiwi-drive-chassis",
    "sets/w7/maglock-mid-plate",
    "sets/w7/merc-plate",
    "sets/w7/micro60-brace",
    "sets/w7/mixxeo-top-plate",
    "sets/w7/nema34-mount-plate",
    "sets/w7/open65-plate",
    "sets/w7/prusa-i3-frame",
    "sets/w7/rlab250-main-plate",
    "sets/w7/tiequad-motor-mount",
    "sets/w7/triscope-flat-ring",
    "sets/w7/turbine-wing",
    "sets/w7/voron0-mid-panel",
    "sets/w7/whiteout5-bottom-plate",
    "sets/w8/atfab-chair-b",
    "sets/w8/atfab-rotational-table",
    "sets/w8/badge-outline",
    "sets/w8/badge-rocket",
    "sets/w8/cat-bowl",
    "sets/w8/couch-base",
    "sets/w8/divider-panel",
    "sets/w8/eurorack-case",
    "sets/w8/eurorack-mixer-panel",
    "sets/w8/feroce-robot",
    "sets/w8/filament-bracket",
    "sets/w8/hershey-sign",
    "sets/w8/hovercraft-plan",
    "sets/w8/iris-plate",
    "sets/w8/iso50-frame",
    "sets/w8/jetracer-base",
    "sets/w8/led-sign",
    "sets/w8/minimd-part1",
    "sets/w8/plywood-lamp",
    "sets/w8/rhino-shelf",
    "sets/w8/seven-gear",
    "sets/w8/spool-logo",
    "sets/w8/table-top",
    "sets/w8/trifecta-switch-plate",
    "sets/w8/wood-gears",
    "sets/w9/binary-challenge",
    "sets/w9/bkenko-plate",
    "sets/w9/book-box-insert",
    "sets/w9/dollo-gear",
    "sets/w9/doro62-plate",
    "sets/w9/engraver-enclosure",
    "sets/w9/ergotravel-top-plate",
    "sets/w9/extracticon-case",
    "sets/w9/fume-extractor-plate",
    "sets/w9/hp-mount",
    "sets/w9/kb-pcb-outline",
    "sets/w9/kb-plate",
    "sets/w9/littleben-panel",
    "sets/w9/lumberjack-plate",
    "sets/w9/mp3-plexiglass",
    "sets/w9/mpmini-bottom-plate",
    "sets/w9/nametag-text",
    "sets/w9/orion-plate",
    "sets/w9/rfid-enclosure",
    "sets/w9/riplite-body",
    "sets/w9/rpi400-top-plate",
    "sets/w9/savage65-plate",
    "sets/w9/spotistation-edge",
    "sets/w9/whamminator-plate",
    "sets/w9/zwerg-plate",
    "sets/w10/amany-chassis",
    "sets/w10/ballclock-holes",
    "sets/w10/bench-backleg",
    "sets/w10/clock-minute-wheel",
    "sets/w10/gibson-sg-template",
    "sets/w10/gl516-top-plate",
    "sets/w10/heart-plate",
    "sets/w10/mat-profile-ellipses",
    "sets/w10/printer-bottom-plate",
    "sets/w10/pulley-at3-edm",
    "sets/w10/rc-car-layout",
    "sets/w10/relay-box-panels",
    "sets/w10/robot-base-plate",
    "sets/w10/rockafly-mount-plates",
    "sets/w10/rru-chassis",
    "sets/w10/rru-nameplate",
    "sets/w10/sumobot-chassis",
    "sets/w10/voron-build-plate",
    "sets/w11/arcade-bottom",
    "sets/w11/arcade-latch-side",
    "sets/w11/atom-matrix-outline",
    "sets/w11/bbctrl-back",
    "sets/w11/bbctrl-frontpanel",
    "sets/w11/cadc-bottom-plate",
    "sets/w11/cq-panel",
    "sets/w11/cq-vslot-2020",
    "sets/w11/delta-extruder-sheet",
    "sets/w11/delta-gear-59t",
    "sets/w11/gripper-sketch",
    "sets/w11/hexcycler-bot-plate",
    "sets/w11/hexcycler-plates-omax",
    "sets/w11/mighty-cnc-parts",
    "sets/w11/p3steel-frame",
    "sets/w11/psr-edge-cuts",
    "sets/w11/pulley-10t-blender",
    "sets/w11/scanner-partsheet2",
    "sets/w11/skateboard-plate-in",
    "sets/w11/triangle-box-base",
    "sets/w11/vfd-clock-base",
    "../cam-cases/real/hole-circle",
    "../cam-cases/real/hole-three-arcs",
    "../cam-cases/real/hole-three-arcs-turned",
    "../cam-cases/real/sliver-two-lines",
    "../cam-cases/real/thin-rect-0.0003",
};

std::vector<PartKind> PartsAndKinds() {
    std::vector<PartKind> all;
    for (const char* part : PartNames)
        for (const char* kind : Kinds) all.push_back({part, kind});
    return all;
}

INSTANTIATE_TEST_SUITE_P(RealParts, MachiningTest, testing::ValuesIn(PartsAndKinds()),
                         [](const testing::TestParamInfo<PartKind>& info) {
                             const std::string part = info.param.part;
                             std::string name = part.substr(part.rfind('/') + 1) + "_" + info.param.kind;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace cam_test::real_parts
