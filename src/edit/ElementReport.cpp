/*
 * Turns the stored data of one entity into a text of labelled lines and shows it for a picked
 * element. The labels come from the language texts by number, the values from the geometry record
 * of the entity's kind. ElementReport chooses the heading, collects the lines of that kind in a
 * ReportLines and closes them with page and layer. ElementAnalysisCommand supplies the picked
 * index, and takes an empty result to mean that the kind has no report.
 */
#include "edit/ElementReport.h"

#include "core/Program.h"
#include "create/DraftingFrame.h"
#include "document/DrawDocument.h"
#include "document/Geometry.h"
#include "edit/AnalysisCommands.h"
#include "edit/AnalysisText.h"
#include "platform/Codec.h"

#include <cmath>

namespace {

QString T(int id) {
    return Program::LangText(id);
}

QString Num(double x) {
    return QString::fromStdString(ReportNumber(x));
}

QString Pair(double x, double y) {
    return Num(x) + "," + Num(y);
}

// An angle stored in radians, in degrees as stored, with the degree sign.
QString Degrees(double radians) {
    return Num(RadToDeg(radians)) + DegreeSign;
}

QString LineTypeName(int type) {
    // Type 3 gives text 0x203; a type outside 0 to 6 is named as type 0.
    return T(0x200 + (type >= 0 && type <= 6 ? type : 0));
}

QString LineWidthName(int width) {
    // Widths count from 1 but their texts from 0x210, so width 2 gives 0x211; a width outside 1 to
    // 3 is named as width 1.
    return T(0x210 + (width >= 1 && width <= 3 ? width - 1 : 0));
}

QString ColorName(int color) {
    return color >= 0 && color <= 15 ? T(0x220 + color) : QStringLiteral("Non Color Code");
}

// Every line of a report ends with the line end but the last one of its kind, which the closing part
// ends.
class ReportLines {
public:
    void Add(int id, const QString& value) { text_ += T(id) + value + ReportLineEnd; }
    void Last(int id, const QString& value) { text_ += T(id) + value; }
    void Attributes(const tgDrawBase& e) {
        // Added without a line end, because Close puts one before the page and layer; nothing may
        // be added after this but Close.
        Last(0x9902, LineTypeName(e.LineType) + "," + LineWidthName(e.LineWidth) + "," + ColorName(e.Color));
    }
    QString Close(const tgDrawBase& e) {
        return text_ + ReportLineEnd + T(0x9928) + QString::number(e.Page) + "," + QString::number(e.Layer) +
               ReportLineEnd;
    }

private:
    QString text_;
};

// The symbols with the same file name on the current page, when that page is shown.
int LikeSymbols(const DrawDocument& doc, const std::string& name) {
    // The page number is checked before it indexes Pages; a hidden or invalid current page gives
    // 0.
    const bool pageShown = doc.CurPage >= 0 && doc.CurPage < static_cast<int>(doc.Pages.size()) &&
                           doc.Pages[doc.CurPage].Visible;
    if (!pageShown) return 0;
    int count = 0;
    for (int i = 0; i < doc.EntityCount; ++i) {
        const tgDrawBase& e = doc.Entities[i];
        // Names are compared as stored, and the reported symbol is itself among those counted, so
        // a symbol without a like gives 1.
        if (e.Page == doc.CurPage && e.Kind == ekSymbol && !e.Deleted && doc.GetText(e.Text1) == name)
            ++count;
    }
    return count;
}

} // namespace

QString ElementReport(const DrawDocument& doc, int index) {
    const tgDrawBase& e = doc.Entities[index];
    static constexpr std::pair<int, int> headings[] = {
        {ekPoint, 0x9900},  {ekLine, 0x9903},    {ekCircle, 0x9908}, {ekArc, 0x9911},
        {ekSymbol, 0x9915}, {ekEllipse, 0x9920}, {ekNote, 0x9923}};
    int heading = 0;
    // The table also decides which kinds have a report: one not listed keeps heading 0 and leaves
    // with an empty string.
    for (const auto& [kind, id] : headings)
        if (e.Kind == kind) heading = id;
    if (heading == 0) return {};

    ReportLines r;
    r.Add(heading, "," + QString::number(index));
    switch (e.Kind) {
    case ekPoint: {
        const auto g = e.Geometry<PointGeom>();
        r.Add(0x9901, Pair(g.X, g.Y));
        // A point reports its colour alone, under the label that carries line type, width and
        // colour for lines and arcs.
        r.Last(0x9902, ColorName(e.Color));
        break;
    }
    case ekLine: {
        const auto g = e.Geometry<LineGeom>();
        r.Add(0x9904, Pair(g.X1, g.Y1));
        r.Add(0x9905, Pair(g.X2, g.Y2));
        // The direction runs from the first end to the second, so the same line stored the other
        // way round reports an angle half a turn away.
        r.Add(0x9906, Degrees(QuadToAngle(QuadOfVector(g.X1, g.Y1, g.X2, g.Y2))));
        r.Add(0x9907, Num(Distance(g.X1, g.Y1, g.X2, g.Y2)));
        r.Attributes(e);
        break;
    }
    case ekCircle:
    case ekArc: {
        const auto g = e.Geometry<ArcGeom>();
        r.Add(0x9909, Pair(g.CX, g.CY));
        // The radius, followed by the diameter in brackets.
        r.Add(0x9910, Num(g.R) + " (" + Num(2 * g.R) + ")");
        if (e.Kind == ekArc) {
            r.Add(0x9912, Degrees(g.Start));
            r.Add(0x9913, Degrees(g.End));
            // Arc length from the sweep in degrees: radius 10 over a quarter turn gives 10 * pi *
            // 90 / 180, about 15.708. The absolute value keeps it positive whichever of the two
            // angles is larger.
            r.Add(0x9914, Num(g.R * M_PI * RadToDeg(std::abs(g.End - g.Start)) / 180));
        }
        r.Attributes(e);
        break;
    }
    case ekSymbol: {
        const auto g = e.Geometry<SymbolGeom>();
        const std::string& name = doc.GetText(e.Text1);
        r.Add(0x9916, Codec::ToQString(name));
        r.Add(0x9901, Pair(g.X, g.Y));
        r.Add(0x9917, Num(g.Scale));
        r.Add(0x9906, Degrees(g.Angle));
        // LikeSymbols looks only at the current page, so a symbol of another page gets a text
        // without a count.
        if (e.Page == doc.CurPage)
            r.Last(0x9918, QString::number(LikeSymbols(doc, name)));
        else
            r.Add(0x9919, {});
        break;
    }
    case ekEllipse: {
        const auto g = e.Geometry<EllipseGeom>();
        r.Add(0x9909, Pair(g.CX, g.CY));
        r.Add(0x9906, Degrees(g.Rotation));
        r.Add(0x9921, Num(g.Axis1));
        r.Add(0x9922, Num(g.Axis2));
        // These are parameters in the ellipse's own frame; the rotation reported above is not
        // contained in them.
        r.Add(0x9912, Degrees(g.Start));
        r.Add(0x9913, Degrees(g.End));
        r.Attributes(e);
        break;
    }
    // Kinds without a heading have left already, so only ekNote gets here. A kind added to the
    // headings without a case of its own would be read as a note.
    default: { // the plain note
        const auto g = e.Geometry<NoteGeom>();
        r.Add(0x9901, Pair(g.X, g.Y));
        r.Add(0x9906, Degrees(g.Angle));
        r.Add(0x9924, Codec::ToQString(doc.GetText(e.Text1)));
        r.Add(0x9925, Num(g.Height));
        r.Add(g.Italic ? 0x9926 : 0x9927, {});
        r.Last(0x9902, ColorName(e.Color));
        break;
    }
    }
    return r.Close(e);
}

void ElementAnalysisCommand(CommandEngine& form, int event) {
    switch (Step(form)) {
    case 0:
        AskFor(form, 0x9001, pmPoint | pmLine | pmCircle | pmArc | pmSymbol | pmEllipse | pmNote, 0);
        Step(form) = 1;
        return;
    case 1: {
        // A wrong event or index starts the command again, while a pick without a report further
        // down stays at step 1.
        if (event != evPick || form.PickIndex < 0 || form.PickIndex >= form.EntityCount) {
            RefuseEvent();
            return Restart(form);
        }
        const QString report = ElementReport(form, form.PickIndex);
        // A leader note, an arrow or a balloon can be picked but has nothing to report: pick again.
        if (report.isEmpty()) return RefuseEvent();
        ShowInformation(report);
        return Restart(form);
    }
    default:
        return;
    }
}
