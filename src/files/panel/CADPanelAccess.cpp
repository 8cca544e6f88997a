/*
 * Hands out copies of single stored entities by index, one getter for each shape of data.
 * Coordinates are looked up through the point references in the record, while radii, angles and
 * texts come from the record itself. An invalid index returns false and leaves the outputs
 * untouched. The kind is not checked, so a caller reads it with GetEntityHead first and then picks
 * the matching getter; true only means that the index was valid.
 */
#include "files/panel/CADPanelStore.h"

bool PanelStore::GetEntityHead(int32_t I, int32_t& Kind, int32_t& LineType, int32_t& Width, int32_t& Color,
                               std::string& LayerName) const {
    if (!Valid(I)) return false;
    // Valid has to run before this cast, which would turn a negative index into a huge one.
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    Kind = e.Kind;
    LineType = e.LineType;
    Width = e.Width;
    Color = e.Color;
    // The output parameter hides the member function of the same name, hence this->.
    LayerName = this->LayerName(e.Layer);
    return true;
}

bool PanelStore::GetPoint(int32_t I, double& X, double& Y) const {
    if (!Valid(I)) return false;
    PointXY(Entities[static_cast<size_t>(I)].P1, X, Y);
    return true;
}

bool PanelStore::GetLine(int32_t I, double& X1, double& Y1, double& X2, double& Y2) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, X1, Y1);
    PointXY(e.P2, X2, Y2);
    return true;
}

bool PanelStore::GetCircle(int32_t I, double& CX, double& CY, double& Radius) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, CX, CY);
    Radius = e.Radius;
    return true;
}

// The angles are returned as stored, with no normalizing here.
bool PanelStore::GetArc(int32_t I, double& CX, double& CY, double& Radius, double& StartAngle,
                        double& EndAngle) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, CX, CY);
    Radius = e.Radius;
    StartAngle = e.StartAngle;
    EndAngle = e.EndAngle;
    return true;
}

bool PanelStore::GetEllipse(int32_t I, double& CX, double& CY, double& Rotation, double& RadiusX,
                            double& RadiusY, double& StartParam, double& EndParam) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, CX, CY);
    Rotation = e.Rotation;
    RadiusX = e.RadiusX;
    RadiusY = e.RadiusY;
    StartParam = e.StartParam;
    EndParam = e.EndParam;
    return true;
}

bool PanelStore::GetSolid(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& X3, double& Y3,
                          double& X4, double& Y4) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, X1, Y1);
    PointXY(e.P2, X2, Y2);
    PointXY(e.P3, X3, Y3);
    PointXY(e.P4, X4, Y4);
    return true;
}

// The first point is the text point, which the dimension line passes through; the other two are
// the measured points. ExtAngle is the direction of the extension lines in radians. With ExtAngle
// pi/2, text point (5, 20) and measured point (0, 0), DrawDim8 puts that end of the line at (0,
// 20).
bool PanelStore::GetDim8(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& X3, double& Y3,
                         double& ExtAngle, uint8_t& Arrow1, uint8_t& Arrow2, std::string& Text) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, X1, Y1);
    PointXY(e.P2, X2, Y2);
    PointXY(e.P3, X3, Y3);
    ExtAngle = e.ExtAngle;
    Arrow1 = e.Arrow1;
    Arrow2 = e.Arrow2;
    Text = e.Text;
    return true;
}

// The first point is the text point and the second the circle's centre; the dimension line spans
// the diameter, Radius to either side of the centre.
bool PanelStore::GetDim9(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& Radius,
                         uint8_t& Arrow1, uint8_t& Arrow2, std::string& Text) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, X1, Y1);
    PointXY(e.P2, X2, Y2);
    Radius = e.Radius;
    Arrow1 = e.Arrow1;
    Arrow2 = e.Arrow2;
    Text = e.Text;
    return true;
}

// Points as in GetDim9, but with a single arrow. LeaderStart is the distance from the centre at
// which the leader begins; DrawDim10 starts at the centre itself when it is zero or negative.
bool PanelStore::GetDim10(int32_t I, double& X1, double& Y1, double& X2, double& Y2, double& Radius,
                          double& LeaderStart, uint8_t& Arrow, std::string& Text) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, X1, Y1);
    PointXY(e.P2, X2, Y2);
    Radius = e.Radius;
    LeaderStart = e.LeaderStart;
    Arrow = e.Arrow;
    Text = e.Text;
    return true;
}

// Angle is in radians: the JWW import converts its degrees before storing a text.
bool PanelStore::GetText(int32_t I, double& X, double& Y, double& Angle, double& Height,
                         std::string& Text) const {
    if (!Valid(I)) return false;
    const TDrawBase& e = Entities[static_cast<size_t>(I)];
    PointXY(e.P1, X, Y);
    Angle = e.Angle;
    Height = e.Height;
    Text = e.Text;
    return true;
}
