#pragma once

// Machining cases written down in full by a randomized check (../shared/cam-cases): the drawing, the
// CAM tab's values and the points as given, read back so that a test can drive the same request.
#include "cam/MachiningChecks.h"
#include "support/SharedFixtures.h"

#include <charconv>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace cam_test::cam_cases {

inline const std::filesystem::path Folder = test_support::SharedFixtures.parent_path() / "cam-cases";

// One case: what its file's first four lines say.
struct CamCase {
    std::string kind;    // comp-contour, contour, contour-line, part-contour-line, pocket, island-pocket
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

// Reads the case of the file named, in the shared folder.
inline CamCase ReadCase(const std::string& name) {
    std::ifstream in(Folder / name);
    std::string head, tool, points, shape;
    std::getline(in, head), std::getline(in, tool), std::getline(in, points), std::getline(in, shape);
    CamCase c;
    std::smatch m;
    if (std::regex_search(head, m, std::regex("kind (\\S+) \\[[^/\\]]*/?([^\\]]*)\\]")))
        c.kind = m[1].str(), c.variant = m[2].str();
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
    }
    if (points.find(" P1 ") != std::string::npos) {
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
    return c;
}

} // namespace cam_test::cam_cases
