#include "core/OpenFailure.h"
#include "files/jww/JwwReader.h"
#include "files/panel/CADPanelStore.h"

#include <cmath>
#include <numbers>
#include <string>

// JWW drawings in the panel: the reader's lists of lines, arcs and circles (ellipses among them),
// points and texts, with the file's pen styles and colours translated into the panel's codes.

namespace {

constexpr uint8_t PanelWidth = 1;

// Pen style → panel line type: 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot.
uint8_t JwwLineType(uint8_t PenStyle) {
    static constexpr uint8_t types[10] = {0, 0, 2, 1, 1, 3, 3, 4, 4, 2};
    return PenStyle < 10 ? types[PenStyle] : 0;
}

// Pen colour → panel colour code (the palette index plus one; 0 none).
uint8_t JwwColor(uint16_t PenColor) {
    static constexpr uint8_t colors[9] = {0, 7, 0, 2, 5, 4, 3, 12, 11};
    return PenColor < 9 ? colors[PenColor] : 0;
}

QString ProblemText(JwwProblem problem) {
    switch (problem) {
    case JwwProblem::None:
        break;
    case JwwProblem::CannotOpen:
        return ReadFailureReason(JwwOpenFailure);
    case JwwProblem::NotJww:
        return QStringLiteral("JWWファイルではありません。");
    case JwwProblem::UnknownVersion:
        return QStringLiteral("JWWファイルのバージョン%1には対応していません（読めるのは230と300～%2です）。")
            .arg(JwwHead.Version)
            .arg(JwwFirstUnknownVersion - 1);
    case JwwProblem::Truncated:
        return QStringLiteral("JWWファイルが途中で終わっています。");
    case JwwProblem::UnknownClass:
        return QStringLiteral("JWWファイルに読めないデータ（%1）があります。")
            .arg(QString::fromLatin1(JwwUnknownClass.data(), static_cast<qsizetype>(JwwUnknownClass.size())));
    }
    return {};
}

class JwwToPanel {
public:
    explicit JwwToPanel(PanelStore& panel) : panel_(panel) {}

    void Line(const CDataSen& o) {
        panel_.AddLine(JwwLineType(o.PenStyle), PanelWidth, o.X1, o.Y1, o.X2, o.Y2, JwwColor(o.PenColor),
                       Layer(o));
    }

    void Enko(const CDataEnko& o) {
        const uint8_t lt = JwwLineType(o.PenStyle), c = JwwColor(o.PenColor);
        const double s = o.StartAngle, a = o.ArcAngle;
        if (o.Flatness != 1) {
            panel_.AddEllipse(lt, PanelWidth, o.CX, o.CY, o.TiltAngle, o.Radius, o.Radius * o.Flatness,
                              a > 0 ? s : s + a, a > 0 ? s + a : s, c, Layer(o));
        } else if (o.FullCircle != 0) {
            panel_.AddCircle(lt, PanelWidth, o.CX, o.CY, o.Radius, c, Layer(o));
        } else {
            const double b = s + o.TiltAngle;
            panel_.AddArc(lt, PanelWidth, o.CX, o.CY, o.Radius, a > 0 ? b : b + a, a > 0 ? b + a : b, c,
                          Layer(o));
        }
    }

    void Point(const CDataTen& o) { panel_.AddPoint(JwwColor(o.PenColor), Layer(o), o.X, o.Y); }

    void Text(const CDataMoji& o) {
        panel_.AddText(JwwColor(o.PenColor), o.Text, o.X, o.Y, o.Angle * std::numbers::pi / 180, o.Size1,
                       Layer(o));
    }

private:
    // The layer number alone names the layer: equal numbers of different layer groups share it.
    const std::string& Layer(const JwwObjectHead& o) {
        layer_ = std::to_string(o.Layer);
        return layer_;
    }

    PanelStore& panel_;
    std::string layer_;
};

} // namespace

bool PanelStore::LoadJWW(const std::filesystem::path& FileName, QString& ErrorText) {
    BaseX = BaseY = 0; // a JWW file has no base point
    JwwProblem problem = JwwCheckHeader(FileName);
    if (problem == JwwProblem::None) problem = JwwReadFile(FileName);
    if (problem != JwwProblem::None) {
        ErrorText = ProblemText(problem);
        return false;
    }
    JwwToPanel to(*this);
    for (const CDataSen& o : JwwSenArray) to.Line(o);
    for (const CDataEnko& o : JwwEnkoArray) to.Enko(o);
    for (const CDataTen& o : JwwTenArray) to.Point(o);
    for (const CDataMoji& o : JwwMojiArray) to.Text(o);
    return true;
}
