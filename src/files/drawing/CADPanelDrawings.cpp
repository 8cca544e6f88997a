/*
 * Fills a preview panel from a drawing file. The three Load methods differ only in the format they
 * pass and in whether they want an error text; LoadDrawing reads the whole file, decodes it into a
 * DrawFileContent, sets the scale and title frame and hands the first page's entities one by one
 * to EntityPreview. That class translates each stored kind into the matching call on the panel.
 * Nothing is drawn from a file until it has been decoded completely.
 */
#include "core/ConfigSettings.h"
#include "core/LittleEndian.h"
#include "core/OpenFailure.h"
#include "files/drawing/DrawFileReader.h"
#include "files/panel/CADPanel.h"
#include "platform/RegularFile.h"

// Previews of the own, QX7 and QX8 drawing files, decoded by the drawing's own reader: a file it
// refuses shows nothing. The preview shows the first page on one layer, dimensions and notes in the
// panel's own kinds, and no symbols.

namespace {

constexpr std::string_view PreviewLayer = "Page0";

// Colours are shown as stored, not converted as a drawing read for work would be.
const ConfigSettings& PreviewSettings() {
    // Built at the first call and shared by later previews, which is why it is const.
    static const ConfigSettings settings = [] {
        ConfigSettings s;
        s.BlackConvert = false;
        s.WhiteConvert = false;
        return s;
    }();
    return settings;
}

// Keeps references to the panel and the decoded content, so both must outlive it. LoadDrawing uses
// it as a local that ends before the content does.
class EntityPreview {
public:
    EntityPreview(PanelStore& store, const DrawFileContent& content, double dimScale)
        : store_(store), content_(content), dimScale_(dimScale) {}

    void Add(const tgDrawBase& e) {
        // The panel's colour codes lie one above the drawing's: 0 is passed as 1 and 15 as 16. The
        // import from a panel subtracts the one again.
        const uint8_t c = static_cast<uint8_t>(e.Color + 1), lt = e.LineType, w = e.LineWidth;
        // A negative index means the entity has no text, and the panel then gets an empty one.
        // Otherwise the view points into content_ without copying.
        const std::string_view t1 =
            e.Text1 >= 0 ? std::string_view(content_.Texts[e.Text1]) : std::string_view();
        const std::string_view l = PreviewLayer;
        switch (e.Kind) {
        case ekPoint: {
            const auto g = e.Geometry<PointGeom>();
            store_.AddPoint(c, l, g.X, g.Y);
            break;
        }
        case ekLine: {
            const auto g = e.Geometry<LineGeom>();
            store_.AddLine(lt, w, g.X1, g.Y1, g.X2, g.Y2, c, l);
            break;
        }
        case ekCircle: // a full arc
        case ekArc: {
            const auto g = e.Geometry<ArcGeom>();
            store_.AddArc(lt, w, g.CX, g.CY, g.R, g.Start, g.End, c, l);
            break;
        }
        case ekEllipse: {
            const auto g = e.Geometry<EllipseGeom>();
            // The drawing stores whole axes and the panel takes half ones, so an axis of 10 is
            // passed as 5. ImportFromCADPanel doubles them on the way back.
            store_.AddEllipse(lt, w, g.CX, g.CY, g.Rotation, g.Axis1 / 2, g.Axis2 / 2, g.Start, g.End, c, l);
            break;
        }
        case ekCurve: {
            const auto g = e.Geometry<CurveGeom>();
            // The curve holds only the number of its block. Count says how many of the block's
            // points, from the first on, belong to the curve; the rest are not passed on.
            const tgP100& block = content_.Curves[static_cast<size_t>(g.Block)];
            // The whole flag word counts, not only its first byte.
            store_.AddCurve(TArrayDPoint(block.begin(), block.begin() + g.Count), LoadI32(e.Geom + 8) != 0,
                            lt, w, c, l);
            break;
        }
        case ekHatch:
            // The panel gets no hatch as such, only its strokes as single lines, each with the
            // hatch's own colour, line type and width.
            for (const tgP2& s : content_.Hatches[static_cast<size_t>(e.Geometry<HatchGeom>().List)])
                store_.AddLine(lt, w, s.X1, s.Y1, s.X2, s.Y2, c, l);
            break;
        case ekLinearDim: {
            const auto g = e.Geometry<LinearDimGeom>();
            store_.AddDim8(g.Arrow1, g.Arrow2, g.TextX, g.TextY, g.X1, g.Y1, g.X2, g.Y2, g.Direction, c, t1,
                           l);
            break;
        }
        case ekDiameterDim:
        case ekLeaderDim: {
            // Both kinds are read through the same geometry and shown by the same call, so the
            // preview makes no difference between them.
            const auto g = e.Geometry<DiameterDimGeom>();
            store_.AddDim9(g.Arrow1, g.Arrow2, g.TextX, g.TextY, g.CX, g.CY, g.R, c, t1, l);
            break;
        }
        case ekRadiusDim: {
            const auto g = e.Geometry<RadiusDimGeom>();
            // Option bytes 4 to 7 as a word: not 0 for a radius shown as a leader alone.
            const bool leader = LoadI32(e.Geom + 52) != 0;
            // The two calls take the same arguments; the flag decides only which kind of radius
            // dimension the panel adds.
            if (leader)
                store_.AddDim11(g.Arrow, c, g.TextX, g.TextY, g.CX, g.CY, g.R, g.StartOffset, t1, l);
            else
                store_.AddDim10(g.Arrow, c, g.TextX, g.TextY, g.CX, g.CY, g.R, g.StartOffset, t1, l);
            break;
        }
        case ekChamferDim: {
            const auto g = e.Geometry<ChamferDimGeom>();
            store_.AddDim13(g.Arrow, c, g.TextX, g.TextY, g.X1, g.Y1, g.X2, g.Y2, t1, l);
            break;
        }
        case ekAngleDim: { // always with open heads
            const auto g = e.Geometry<AngleDimGeom>();
            store_.AddDim12(9, 9, g.TextX, g.TextY, g.CX, g.CY, g.Start, g.End, g.Ext1, g.Ext2, c, t1, l);
            break;
        }
        case ekNote: {
            const auto g = e.Geometry<NoteGeom>();
            // Note heights are stored unscaled: a height of 3 on a page with a dimension scale of
            // 50 is shown as 150. This is the only place where dimScale_ is used.
            store_.AddText(c, t1, g.X, g.Y, g.Angle, g.Height * dimScale_, l);
            break;
        }
        case ekLeaderNote: {
            const auto g = e.Geometry<LeaderNoteGeom>();
            store_.AddLeaderNote(g.Arrow, c, g.TextX, g.TextY, g.TipX, g.TipY, t1, l);
            break;
        }
        case ekArrow:
        case ekArrow2:
        case ekArrow3: {
            // The three kinds share one geometry and differ in the points they use: ekArrow only
            // tail and tip, ekArrow2 also the first knee, ekArrow3 both knees.
            const auto g = e.Geometry<ArrowGeom>();
            if (e.Kind == ekArrow)
                store_.AddArrow(g.Arrow, c, g.TailX, g.TailY, g.TipX, g.TipY, l);
            else if (e.Kind == ekArrow2)
                store_.AddArrow2(g.Arrow, c, g.TailX, g.TailY, g.TipX, g.TipY, g.Knee1X, g.Knee1Y, l);
            else
                store_.AddArrow3(g.Arrow, c, g.TailX, g.TailY, g.TipX, g.TipY, g.Knee1X, g.Knee1Y, g.Knee2X,
                                 g.Knee2Y, l);
            break;
        }
        default: // symbols, coordinate and leader-text dimensions, balloons and mark notes
            break;
        }
    }

private:
    PanelStore& store_;
    const DrawFileContent& content_;
    double dimScale_;
};

// errorText may be null when the caller wants no reason. The result is false when the file cannot
// be read or decoded, and no entity has been added by then.
bool LoadDrawing(TCADPanel& panel, const std::filesystem::path& path, DrawFileFormat format,
                 QString* errorText) {
    // Set before anything can fail, so a refused file leaves the scale at 1 and not at that of the
    // drawing shown before.
    panel.WriteDimScale(1.0);
    std::string bytes;
    std::error_code reason;
    if (!ReadRegularFile(path, bytes, &reason)) {
        if (errorText) *errorText = ReadFailureReason(reason);
        return false;
    }
    DrawFileContent content;
    const DrawFileProblem problem = DecodeDrawing(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, format, PreviewSettings(), content);
    // A problem converts to true, so going on from here means the content was decoded without one.
    if (problem) {
        if (errorText) *errorText = DrawFileProblemText(format, problem);
        return false;
    }
    // Relies on a successfully decoded drawing having at least one page.
    const tgPage& first = content.Pages[0];
    panel.WriteDimScale(first.DimScale);
    // Each format has its own title frame loader, but all three get the frame's name, its position
    // and the page's drawing scale.
    switch (format) {
    case DrawFileFormat::Lv1:
        panel.LoadTitleFrame(first.FrameName, first.FrameX, first.FrameY, first.DrawScale);
        break;
    case DrawFileFormat::Qx7:
        panel.LoadZvTitleV7(first.FrameName, first.FrameX, first.FrameY, first.DrawScale);
        break;
    case DrawFileFormat::Qx8:
        panel.LoadZvTitleV7V8(first.FrameName, first.FrameX, first.FrameY, first.DrawScale);
        break;
    }
    // Takes the same scale that the panel was given above, so that notes match it.
    EntityPreview preview(panel, content, first.DimScale);
    for (const tgDrawBase& e : content.Entities)
        if (e.Page == 0) preview.Add(e);
    return true;
}

} // namespace

bool TCADPanel::LoadLv1(const std::filesystem::path& FileName) {
    // No reason is asked for, so the caller learns only that the load failed.
    return LoadDrawing(*this, FileName, DrawFileFormat::Lv1, nullptr);
}

bool TCADPanel::LoadQX7(const std::filesystem::path& FileName) {
    return LoadDrawing(*this, FileName, DrawFileFormat::Qx7, nullptr);
}

bool TCADPanel::LoadQX8(const std::filesystem::path& FileName, QString& ErrorText) {
    // Emptied first, so that after a successful load no message from an earlier file remains.
    ErrorText.clear();
    return LoadDrawing(*this, FileName, DrawFileFormat::Qx8, &ErrorText);
}
