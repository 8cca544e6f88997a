#pragma once

// Machining cases written down in full by a randomized check (../shared/cam-cases): the drawing, the
// CAM tab's values and the points as given, read back so that a test can drive the same request.
#include "cam/MachiningChecks.h"
#include "cam/path/ContourChain.h"
#include "support/SharedFixtures.h"

#include <charconv>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace cam_test::cam_cases {

inline const std::filesystem::path Folder = test_support::SharedFixtures.parent_path() / "cam-cases";

// One case: what its file's first lines say.
struct CamCase {
    // comp-contour, comp-open, contour, contour-line, part-contour-line, pocket, zigzag, island-pocket
    std::string kind;
    std::string variant; // what follows the kind in brackets: "out" cuts outside the picked contour
    // The CAM tab. Values a case does not name keep the tab's defaults.
    std::map<std::string, double> values; // D, FA, XY, BZ, EZ, Q, R, IZ, tol, helix
    Lead lead = Straight;
    bool toLeft = true, g41 = true, ijArcs = false;
    int decimals = 3;
    tgPoint origin{0, 0};
    // The points: the picked element and the start point (contours), the way in and out (part contour
    // lines), the start point and the order of the picked contours (pockets).
    int element = 0;
    tgPoint start{0, 0}, exit{0, 0};
    std::vector<int> picks;
    // Each picked contour is picked at the middle of its first element, else of its middle element, on it
    // or `pickAside` to the right of its run direction.
    bool pickFirst = false;
    double pickAside = 0;
    // The drawing: its contours, each in its run direction, and a contour line's profile.
    std::vector<Outline> groups;
    Outline profile;
};

inline double Number(const std::string& text) {
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) ADD_FAILURE() << "not a number: " << text;
    return v;
}

// The elements of a shape: L(x1,y1)-(x2,y2) and A[c(cx,cy) rR a0 Adeg sweep Sdeg], the arc from A
// turning by S degrees (clockwise where S is negative).
inline Outline ElementsOf(const std::string& text) {
    static const std::string n = "([-+0-9.eE]+)";
    static const std::regex element("L\\(" + n + "," + n + "\\)-\\(" + n + "," + n + "\\)|A\\[c\\(" + n +
                                    "," + n + "\\) r" + n + " a0 " + n + "deg sweep " + n + "deg\\]");
    Outline outline;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), element); m != std::sregex_iterator(); ++m) {
        const auto v = [&](int i) { return Number((*m)[i].str()); };
        if ((*m)[1].matched) {
            outline.push_back(LineElm(v(1), v(2), v(3), v(4)));
            continue;
        }
        const double a = v(8) * Pi / 180, sweep = v(9) * Pi / 180;
        if (std::fabs(std::fabs(sweep) - 2 * Pi) < 1e-12) {
            outline.push_back(ArcElm(ckCircle, v(5), v(6), v(7), 0, 2 * Pi));
            continue;
        }
        // Drawn anticlockwise from its lower angle, taken in [0, 2pi).
        const double from = std::fmod(std::fmod(std::min(a, a + sweep), 2 * Pi) + 2 * Pi, 2 * Pi);
        outline.push_back(
            ArcElm(sweep < 0 ? ckCwArc : ckCcwArc, v(5), v(6), v(7), from, from + std::fabs(sweep)));
    }
    return outline;
}

inline tgPoint PointAfter(const std::string& line, const std::string& label) {
    static const std::regex point("\\(([-+0-9.eE]+), ?([-+0-9.eE]+)\\)");
    const size_t at = line.find(label);
    std::smatch m;
    const std::string rest = at == std::string::npos ? std::string() : line.substr(at + label.size());
    if (!std::regex_search(rest, m, point)) {
        ADD_FAILURE() << "no point after \"" << label << "\" in: " << line;
        return {};
    }
    return {Number(m[1].str()), Number(m[2].str())};
}

// The kind of a case of a real drawing ("part D3 #6 contour/out [contour/out] ..."), in the words of the
// randomized cases; a pocket of several contours is an island pocket.
inline void TakeRealKind(CamCase& c, const std::string& kind, const std::string& points) {
    const size_t slash = kind.find('/');
    const std::string what = kind.substr(0, slash);
    c.kind = what == "comp" ? "comp-contour" : what;
    c.variant = slash == std::string::npos ? std::string() : kind.substr(slash + 1);
    // The side a compensated contour or contour lines are cut on is where the start point lies.
    if (what == "comp" || what == "contour-line")
        c.variant = points.find(" inside") != std::string::npos ? "in" : "out";
    c.pickFirst = true;
}

// Reads the case of the file named, in the shared folder (its sub-folder given with the name).
inline CamCase ReadCase(const std::string& name) {
    std::ifstream in(Folder / name);
    std::string head, tool, points, shape;
    std::getline(in, head);
    for (std::string line; std::getline(in, line) && shape.empty();) {
        const std::string label = line.substr(0, line.find(':') + 1);
        if (label.find("tool:") != std::string::npos) tool = line;
        if (label.find("points:") != std::string::npos) points = line;
        if (label.find("shape:") != std::string::npos) shape = line;
    }
    CamCase c;
    std::smatch m;
    if (std::regex_search(head, m, std::regex("kind (\\S+) \\[[^/\\]]*/?([^\\]]*)\\]")))
        c.kind = m[1].str(), c.variant = m[2].str();
    else if (std::regex_search(head, m, std::regex("^\\S+ D\\S+ #\\d+ (\\S+) \\[")))
        TakeRealKind(c, m[1].str(), points);
    else
        ADD_FAILURE() << "no kind in: " << head;

    std::istringstream words(tool.substr(tool.find(':') + 1));
    for (std::string word; words >> word;) {
        std::string value;
        if (word == "lead") {
            words >> value;
            c.lead = value == "straight" ? Straight : value == "arc-in" ? ArcIn : ArcInOut;
        } else if (word == "left") {
            words >> value;
            c.toLeft = value == "1";
        } else if (word == "G41" || word == "G42") {
            c.g41 = word == "G41";
        } else if (word == "decimals") {
            words >> value;
            c.decimals = int(Number(value));
        } else if (word == "R-arcs" || word == "IJ-arcs") {
            c.ijArcs = word == "IJ-arcs";
        } else if (word == "straight") {
            words >> value; // "plunge"
            c.values["helix"] = 0;
        } else if (word == "origin") {
            c.origin = PointAfter(tool, "origin");
            break;
        } else {
            words >> value;
            c.values[word] = Number(value);
        }
    }

    if (std::regex_search(points, m, std::regex("element (\\d+)"))) c.element = std::stoi(m[1].str());
    if (std::regex_search(points, m, std::regex("picked in the order ([0-9 ]+),"))) {
        std::istringstream order(m[1].str());
        for (int i; order >> i;) c.picks.push_back(i);
    } else if (std::regex_search(points, m, std::regex("picked in the order (\\d+)\\.\\.(\\d+),"))) {
        for (int i = std::stoi(m[1].str()); i <= std::stoi(m[2].str()); ++i) c.picks.push_back(i);
    }
    if (points.find(" S (") != std::string::npos) {
        c.start = PointAfter(points, " S "), c.exit = PointAfter(points, " E ");
    } else if (points.find(" P1 ") != std::string::npos) {
        c.start = PointAfter(points, " P1 "), c.exit = PointAfter(points, " P2 ");
        c.toLeft = points.find("tool left") != std::string::npos;
    } else {
        c.start = PointAfter(points, points.find(" start ") != std::string::npos ? " start "
                                     : points.find(" A (") != std::string::npos  ? " A "
                                                                                 : " P ");
    }

    std::string drawing = shape.substr(shape.find(':', shape.find("size")) + 1);
    if (const size_t bar = drawing.find("| profile"); bar != std::string::npos) {
        c.profile = ElementsOf(drawing.substr(bar));
        drawing.resize(bar);
    }
    if (drawing.find('{') == std::string::npos) {
        c.groups.push_back(ElementsOf(drawing));
    } else {
        for (size_t open = drawing.find('{'); open != std::string::npos; open = drawing.find('{', open + 1))
            c.groups.push_back(ElementsOf(drawing.substr(open, drawing.find('}', open) - open)));
    }
    if (c.kind == "pocket" && c.groups.size() > 1) c.kind = "island-pocket";
    return c;
}

// Drives a case's request through the commands as a user does and checks the program it writes.
class CamCaseTest : public MachiningFixture {
protected:
    // The CAM tab and the machining origin as the case sets them.
    static void Apply(const CamCase& c) {
        const auto value = [&](const char* name, double& field) {
            if (const auto it = c.values.find(name); it != c.values.end()) field = it->second;
        };
        value("D", CamPanel.EditDiameter), value("FA", CamPanel.EditFA), value("XY", CamPanel.EditXY);
        value("BZ", CamPanel.EditBZ), value("EZ", CamPanel.EditEZ), value("Q", CamPanel.EditQ);
        value("R", CamPanel.EditR), value("IZ", CamPanel.EditIZ), value("tol", CamPanel.PocketTolEdit);
        value("helix", CamPanel.HelicalFacEdit);
        CamPanel.HelicalModeCheck = CamPanel.HelicalFacEdit > 0;
        SetLead(c.lead);
        CamPanel.ToLeftButton = c.toLeft, CamPanel.G41Button = c.g41;
        CamPanel.FloatPoint = c.decimals, CamPanel.NcRoutCheck = !c.ijArcs;
        MachOrigin = c.origin;
    }

    // The case's command, driven as the file says: 0 when it wrote a stage, else its refusal.
    int Machine(const CamCase& c) {
        Apply(c);
        const Outline& first = c.groups.front();
        if (c.kind == "comp-contour" || c.kind == "contour")
            return MillContour(c.kind == "comp-contour", first, c.start, c.element);
        if (c.kind == "contour-line") return MillContourLine(c.profile, first, c.element, c.start);
        if (c.kind == "comp-open") {
            // Clicked on the left of the first element, so that the chain runs on from its end.
            const tgPoint click = Aside(first.front(), 0.5, -std::min(0.1, LengthOf(first.front()) / 10));
            return MillOpen(true, first, click, c.start, c.exit);
        }
        if (c.kind == "part-contour-line") {
            // The chain clicked on the side the tool cuts, beside the middle of its first element.
            const double away = std::min(0.1, LengthOf(first.front()) / 10);
            const tgPoint click = Aside(first.front(), 0.5, c.toLeft ? -away : away);
            return MillContourLine(c.profile, first, 0, c.start, &click, c.exit);
        }
        return MillPocket(c);
    }

    // A pocket, or an island pocket of the contours picked in the case's order, each at the middle of
    // its middle element (the element at half its count) or of its first, where the check that wrote the
    // case picked.
    int MillPocket(const CamCase& c) {
        ClearDrawing();
        ui.boxes.clear();
        ToolPos = {};
        const size_t before = CamStges.size();
        std::vector<int> firsts;
        for (const Outline& group : c.groups) firsts.push_back(Draw(group));
        const bool islands = c.kind == "island-pocket";
        Start(islands ? ccIslandPocket : c.kind == "zigzag" ? ccZigzagPocket : ccPocket);
        form.CommandEvent(evParams);
        const std::vector<int> picks = islands ? c.picks : std::vector<int>{0};
        for (size_t i = 0; i < picks.size(); ++i) {
            const Outline& group = c.groups[picks[i]];
            const size_t element = c.pickFirst ? 0 : group.size() / 2;
            const tgPoint at = Aside(group[element], 0.5, c.pickAside);
            Pick(firsts[picks[i]] + int(element), at.X, at.Y);
            ChooseBranchesOf(group);
            if (!islands) break;
            if (Step() != 5) return Outcome(before);
            form.CommandEvent(i + 1 < picks.size() ? evYes : evNo);
        }
        Pair(c.start.X, c.start.Y);
        return Outcome(before);
    }

    // Where the chain being picked comes to a joint of several elements (contours of the pocket drawn
    // over one another), the element of the group that goes on from there is clicked, as a user does.
    void ChooseBranchesOf(const Outline& group) {
        for (size_t asked = 0; form.ContourState == 2 && asked <= group.size(); ++asked) {
            const tgPoint last = Aside(form.Contour[form.ContourCount - 1], 0.5, 0);
            const auto next = std::find_if(group.begin(), group.end(), [&](const tgContourElm& e) {
                const tgPoint s = ElementStart(e), t = ElementEnd(e), m = Aside(e, 0.5, 0);
                return std::min(PointDistance(s, ChainEnd), PointDistance(t, ChainEnd)) < ChainTol &&
                       PointDistance(m, last) >= ChainTol;
            });
            if (next == group.end()) return;
            const tgPoint at = Aside(*next, 0.5, 0);
            form.InputX = at.X, form.InputY = at.Y;
            form.ChainContour();
        }
    }

    // Checks the stage's program against the drawn part; of a pocket, `uncut` (when given) learns what
    // it leaves of what the tool reaches. A pocket's tool centre keeps to its area below the approach
    // height: a plunge there comes down into the material.
    void CheckProgram(const CamCase& c, bool cleared, double* uncut = nullptr) {
        const Outline& first = c.groups.front();
        const Side material = c.variant == "out" ? Inside : Outside;
        if (c.kind == "comp-contour" || c.kind == "contour")
            return CheckClosed(first, material, c.kind == "contour" ? CamPanel.EditFA : 0);
        if (c.kind == "contour-line") return CheckLevelWalls(first, material);
        if (c.kind == "comp-open") return CheckOpen(first, [](double) { return CamPanel.EditDiameter / 2; });
        if (c.kind == "part-contour-line") return CheckOpen(first, LevelOffsets());
        CheckPocket(c, cleared, uncut, CamPanel.EditR);
    }

    // Below the top of the part (or `top`), plunges and links included, the tool centre stays where the
    // tool keeps off the pocket's walls and islands; it comes to every piece of the area where it fits,
    // and where asked, it clears all of it. `uncut`, when given, learns how much of what the tool can
    // reach is left at the last level (none where the pocket says it left part).
    void CheckPocket(const CamCase& c, bool cleared, double* uncut = nullptr, double top = CamPanel.EditBZ) {
        if (uncut) *uncut = 0;
        REQUIRE_RS274();
        const QString calls = Run(CamPanel.EditDiameter);
        if (calls.isEmpty()) return;
        // The outline that holds the others is the largest; every contour counter-clockwise first.
        ClipperLib::Paths pocket;
        for (const Outline& group : c.groups) {
            pocket.push_back(PathOf(group));
            if (!ClipperLib::Orientation(pocket.back()))
                std::reverse(pocket.back().begin(), pocket.back().end());
        }
        const auto outer = std::max_element(pocket.begin(), pocket.end(), [](const auto& a, const auto& b) {
            return ClipperLib::Area(a) < ClipperLib::Area(b);
        });
        for (auto p = pocket.begin(); p != pocket.end(); ++p)
            if (p != outer) std::reverse(p->begin(), p->end());
        // The areas of the tool centre are offsets of the walls thinned to a tenth of the reach: offsetting
        // the points a hundred-thousandth from the arcs costs the clipper minutes where a small arc
        // vanishes in the offset.
        ClipperLib::Paths walls = pocket;
        for (ClipperLib::Path& wall : walls) wall = Thinned(wall, Reach / 10);
        // Fewer than three decimals move the tool by their rounding.
        const double reach = ReachAsWritten();
        const ClipperLib::Paths area = Offset(walls, -(CamPanel.EditFA + CamPanel.EditDiameter / 2 - reach),
                                              ClipperLib::etClosedPolygon, Fine);
        // The first move is the header's climb from where the interpreter starts, the program's zero,
        // which lies below the top of a part whose top is above zero.
        std::vector<ToolMove> moves = DrawnMoves(calls);
        if (!moves.empty()) moves.erase(moves.begin());
        const ClipperLib::Paths lines = CentreLinesBelow(moves, top - 1e-6);
        const ClipperLib::Paths outside = LeavesArea(lines, area);
        if (!outside.empty()) {
            const FarthestPoint deepest = FarthestFrom(outside, area);
            ADD_FAILURE() << "the tool reaches " << deepest.distance + reach << " mm into the material at ("
                          << deepest.x << ", " << deepest.y << ")";
        }
        for (const Outline& group : c.groups)
            EXPECT_FALSE(
                ToolReaches(lines, CamPanel.EditFA + CamPanel.EditDiameter / 2 - reach, RingOf(group)))
                << "the tool reaches the contour that begins at (" << ElementStart(group.front()).X << ", "
                << ElementStart(group.front()).Y << ")";
        // The tool centre comes to every piece of the area where it fits, unless the user is told that
        // part of the pocket was left.
        if (form.PromptText.contains(Text(0xB08D))) return;
        const ClipperLib::Paths room = Offset(walls, -(CamPanel.EditFA + CamPanel.EditDiameter / 2 + Reach),
                                              ClipperLib::etClosedPolygon, Fine);
        ExpectComesToEveryPiece(lines, room, "pocket");
        if (cleared) CheckCleared(pocket, moves);
        if (uncut) *uncut = AreaOf(Uncut(pocket, moves));
    }

    // What the tool can reach and does not sweep at the last level.
    static ClipperLib::Paths Uncut(const ClipperLib::Paths& pocket, const std::vector<ToolMove>& moves) {
        const double r = CamPanel.EditDiameter / 2, chord = 0.0005;
        ClipperLib::Paths walls = pocket;
        for (ClipperLib::Path& wall : walls) wall = Thinned(wall, chord);
        const ClipperLib::Paths reachable =
            Offset(Offset(walls, -(CamPanel.EditFA + r + Reach), ClipperLib::etClosedPolygon, chord),
                   r - 2 * Reach, ClipperLib::etClosedPolygon, chord);
        return Unswept(reachable, SweepLines(MovesAt(moves, *Levels(moves).begin()), 0, false), r, chord);
    }

    // At the last level the tool sweeps all it can reach, but for slivers of the rounding.
    static void CheckCleared(const ClipperLib::Paths& pocket, const std::vector<ToolMove>& moves) {
        for (const ClipperLib::Paths& piece : PiecesOf(Uncut(pocket, moves)))
            EXPECT_LT(AreaOf(piece), 0.001) << "the tool leaves " << AreaOf(piece) << " mm2 uncut at ("
                                            << piece[0][0].X / Scale << ", " << piece[0][0].Y / Scale << ")";
    }
};

} // namespace cam_test::cam_cases
