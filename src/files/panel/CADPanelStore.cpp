/*
 * Fills and empties the panel's entity store. The adders that test their geometry do so first;
 * then NewOf secures room, takes a slot, fills the common fields and stores the points, and the
 * adder writes the rest through the returned pointer. Entities and Points are longer than their
 * contents, so EntCount and PointCount, not the vector sizes, say what is used. PointLists and
 * LayerNames have no such counts and hold just what was added.
 */
#include "files/panel/CADPanelStore.h"

#include "document/Geometry.h"
#include "platform/UiService.h"

#include <algorithm>
#include <new>

namespace {

// Slots are added this many at a time, so that a large file loads without a reallocation per entity.
constexpr size_t BlockSize = 10000;

// Whether the array has room for `more` slots beyond `used`, lengthened block by block when not.
template <class T> bool Grow(std::vector<T>& array, int32_t used, int more) {
    // Rounded up to whole blocks: 10000 used and 2 more need 10002 slots, so the array becomes
    // 20000 long. Lengthening may move the array, so pointers and references to its slots do not
    // outlive a call that grows it.
    const size_t needed = static_cast<size_t>(used) + static_cast<size_t>(more);
    if (needed <= array.size()) return true;
    try {
        array.resize((needed + BlockSize - 1) / BlockSize * BlockSize);
    } catch (const std::bad_alloc&) {
        Ui().Beep();
        return false;
    }
    return true;
}

// Compares exactly, and only neighbours in the list: a first point repeated at the end does not
// count. Lists of no or one point give false.
bool ConsecutiveEqual(const TArrayDPoint& points) {
    return std::adjacent_find(points.begin(), points.end(), [](const TDPoint& a, const TDPoint& b) {
               return a.X == b.X && a.Y == b.Y;
           }) != points.end();
}

} // namespace

int32_t PanelStore::NewEntity() {
    if (!Grow(Entities, EntCount, 1)) return -1;
    // Resets the slot whatever it held, so that fields the kind does not use read as 0.
    Entities[static_cast<size_t>(EntCount)] = TDrawBase{};
    return EntCount++;
}

int32_t PanelStore::StorePoint(double X, double Y) {
    if (!Grow(Points, PointCount, 1)) return -1;
    // Equal points are not merged; each call takes a slot of its own.
    Points[static_cast<size_t>(PointCount)] = {X, Y};
    return PointCount++;
}

int32_t PanelStore::StorePointList(const TArrayDPoint& points) {
    PointLists.push_back(points);
    return static_cast<int32_t>(PointLists.size() - 1);
}

// Searches from the front. New names go to the end, so the indices already held by entities stay
// right.
int32_t PanelStore::LayerIndex(std::string_view Name) {
    const auto found = std::find(LayerNames.begin(), LayerNames.end(), Name);
    if (found != LayerNames.end()) return static_cast<int32_t>(found - LayerNames.begin());
    LayerNames.emplace_back(Name);
    return static_cast<int32_t>(LayerNames.size() - 1);
}

std::string PanelStore::LayerName(int32_t I) const {
    // An index outside the names, a negative one included, gives an empty string.
    return I >= 0 && static_cast<size_t>(I) < LayerNames.size() ? LayerNames[static_cast<size_t>(I)]
                                                                : std::string();
}

void PanelStore::PointXY(int32_t I, double& X, double& Y) const {
    const TDPoint p = PointAt(I);
    X = p.X;
    Y = p.Y;
}

void PanelStore::Clear() {
    Entities.clear();
    Points.clear();
    PointLists.clear();
    LayerNames.clear();
    // The counts have to fall together with the vectors, since Grow and Valid go by them.
    EntCount = 0;
    PointCount = 0;
    Lost = {};
}

void PanelStore::Rollback(const Mark& mark) {
    // With a mark at 3 entities and 5 stored, slots 3 and 4 are blanked and EntCount returns to 3.
    // The mark must come from an earlier state of this same store.
    for (int32_t i = mark.Entities; i < EntCount; ++i) Entities[static_cast<size_t>(i)] = TDrawBase{};
    EntCount = mark.Entities;
    // Points need no blanking, as StorePoint overwrites a slot when it is used again. The two
    // resizes below really shorten their vectors, which have no separate count.
    PointCount = mark.Points;
    PointLists.resize(mark.Lists);
    LayerNames.resize(mark.Layers);
}

bool PanelStore::MakeRoom(int n) {
    // When the second Grow fails, the first may have left spare slots, but no count has changed,
    // so nothing has been added.
    return Grow(Entities, EntCount, 1) && Grow(Points, PointCount, n);
}

TDrawBase* PanelStore::NewOf(TPanelKind kind, std::initializer_list<TDPoint> points, uint8_t LineType,
                             uint8_t Width, uint8_t Color, std::string_view Layer) {
    // At most four points may be passed, one for each of P1 .. P4. With the room secured here,
    // NewEntity and StorePoint cannot return -1 below, so their results are used unchecked. A
    // failure leaves before LayerIndex, so it adds no layer name either.
    if (!MakeRoom(static_cast<int>(points.size()))) return nullptr;
    const int32_t i = NewEntity();
    // Stays valid to the end, because LayerIndex and StorePoint touch other arrays. The caller
    // must finish with the returned pointer before another entity is added.
    TDrawBase& e = Entities[static_cast<size_t>(i)];
    e.Kind = kind;
    e.LineType = LineType;
    e.Width = Width;
    e.Color = Color;
    e.Layer = LayerIndex(Layer);
    int32_t* const fields[4] = {&e.P1, &e.P2, &e.P3, &e.P4};
    int n = 0;
    // With PointCount at 7, three points put 7, 8 and 9 in P1 .. P3. P4 stays 0, which is also a
    // real index, so only the kind tells whether a field means anything.
    for (const TDPoint& p : points) *fields[n++] = StorePoint(p.X, p.Y);
    return &e;
}

void PanelStore::AddPoint(uint8_t Color, std::string_view Layer, double X, double Y) {
    NewOf(pkPoint, {{X, Y}}, 0, 0, Color, Layer);
}

void PanelStore::AddLine(uint8_t LineType, uint8_t Width, double X1, double Y1, double X2, double Y2,
                         uint8_t Color, std::string_view Layer) {
    if (Distance(X1, Y1, X2, Y2) < GeomTolerance) return;
    NewOf(pkLine, {{X1, Y1}, {X2, Y2}}, LineType, Width, Color, Layer);
}

void PanelStore::AddCircle(uint8_t LineType, uint8_t Width, double CX, double CY, double Radius,
                           uint8_t Color, std::string_view Layer) {
    // Written as a negation so that a NaN radius is dropped along with tiny and negative ones.
    if (!(Radius >= GeomTolerance)) return;
    TDrawBase* e = NewOf(pkCircle, {{CX, CY}}, LineType, Width, Color, Layer);
    if (!e) return;
    e->Radius = Radius;
}

void PanelStore::AddArc(uint8_t LineType, uint8_t Width, double CX, double CY, double Radius,
                        double StartAngle, double EndAngle, uint8_t Color, std::string_view Layer) {
    if (!(Radius >= GeomTolerance)) return;
    // An arc from 350 to 10 degrees becomes -10 to 10. Only one turn is taken off, so a start
    // still above the end after that, or a NaN angle, is dropped by the next line.
    if (StartAngle > EndAngle) StartAngle -= FullTurn;
    if (!(StartAngle <= EndAngle)) return;
    TDrawBase* e = NewOf(pkArc, {{CX, CY}}, LineType, Width, Color, Layer);
    if (!e) return;
    e->Radius = Radius;
    e->StartAngle = StartAngle;
    e->EndAngle = EndAngle;
}

void PanelStore::AddEllipse(uint8_t LineType, uint8_t Width, double CX, double CY, double Rotation,
                            double RadiusX, double RadiusY, double StartParam, double EndParam, uint8_t Color,
                            std::string_view Layer) {
    // Unlike in AddArc, a start above the end is not turned back; the ellipse is dropped.
    if (!(RadiusX >= GeomTolerance) || !(RadiusY >= GeomTolerance) || !(StartParam <= EndParam)) return;
    TDrawBase* e = NewOf(pkEllipse, {{CX, CY}}, LineType, Width, Color, Layer);
    if (!e) return;
    e->Rotation = Rotation;
    e->RadiusX = RadiusX;
    e->RadiusY = RadiusY;
    e->StartParam = StartParam;
    e->EndParam = EndParam;
}

void PanelStore::AddSolid(uint8_t Color, std::string_view Layer, double X1, double Y1, double X2, double Y2,
                          double X3, double Y3, double X4, double Y4) {
    // The third and fourth corners are not compared, so a triangle given with its last corner
    // twice is kept.
    if ((X1 == X2 && Y1 == Y2) || (X2 == X3 && Y2 == Y3)) return;
    NewOf(pkSolid, {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}}, 0, 0, Color, Layer);
}

void PanelStore::AddPolygon(const TArrayDPoint& Points, uint8_t Color, std::string_view Layer) {
    if (ConsecutiveEqual(Points)) return;
    // The corners go to PointLists and not to the point pool, hence the empty list here. The list
    // is stored only once the slot exists, so a failure leaves no list without an owner. The
    // parameter Points hides the member of that name.
    TDrawBase* e = NewOf(pkPolygon, {}, 0, 0, Color, Layer);
    if (!e) return;
    e->PointList = StorePointList(Points);
}

void PanelStore::AddCurve(const TArrayDPoint& Points, bool Closed, uint8_t LineType, uint8_t Width,
                          uint8_t Color, std::string_view Layer) {
    if (Points.size() < 3 || ConsecutiveEqual(Points)) return;
    TDrawBase* e = NewOf(pkCurve, {}, LineType, Width, Color, Layer);
    if (!e) return;
    e->PointList = StorePointList(Points);
    e->Closed = Closed ? 1 : 0;
}

void PanelStore::AddDim8(uint8_t Arrow1, uint8_t Arrow2, double X1, double Y1, double X2, double Y2,
                         double X3, double Y3, double ExtAngle, uint8_t Color, std::string_view Text,
                         std::string_view Layer) {
    // Only the second and third points must differ; the first is not compared.
    if (Distance(X2, Y2, X3, Y3) < GeomTolerance) return;
    TDrawBase* e = NewOf(pkLinearDim, {{X1, Y1}, {X2, Y2}, {X3, Y3}}, 0, 0, Color, Layer);
    if (!e) return;
    e->ExtAngle = ExtAngle;
    e->Arrow1 = Arrow1;
    e->Arrow2 = Arrow2;
    e->Text = Text;
}

void PanelStore::AddDim9(uint8_t Arrow1, uint8_t Arrow2, double X1, double Y1, double X2, double Y2,
                         double Radius, uint8_t Color, std::string_view Text, std::string_view Layer) {
    // From this adder on, the geometry is stored as given, and only a lack of room stops an
    // entity.
    TDrawBase* e = NewOf(pkDiameterDim, {{X1, Y1}, {X2, Y2}}, 0, 0, Color, Layer);
    if (!e) return;
    e->Radius = Radius;
    e->Arrow1 = Arrow1;
    e->Arrow2 = Arrow2;
    e->Text = Text;
}

void PanelStore::AddDim10(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                          double Radius, double LeaderStart, std::string_view Text, std::string_view Layer) {
    // Differs from AddDim11 only in the kind, by which DrawEntity chooses the drawing method.
    AddRadiusDim(pkRadiusDim, Arrow, Color, X1, Y1, X2, Y2, Radius, LeaderStart, Text, Layer);
}

void PanelStore::AddDim11(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                          double Radius, double LeaderStart, std::string_view Text, std::string_view Layer) {
    AddRadiusDim(pkRadiusLeaderDim, Arrow, Color, X1, Y1, X2, Y2, Radius, LeaderStart, Text, Layer);
}

void PanelStore::AddRadiusDim(TPanelKind kind, uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2,
                              double Y2, double Radius, double LeaderStart, std::string_view Text,
                              std::string_view Layer) {
    TDrawBase* e = NewOf(kind, {{X1, Y1}, {X2, Y2}}, 0, 0, Color, Layer);
    if (!e) return;
    e->Radius = Radius;
    e->LeaderStart = LeaderStart;
    e->Arrow = Arrow;
    e->Text = Text;
}

void PanelStore::AddDim12(uint8_t Arrow1, uint8_t Arrow2, double X1, double Y1, double X2, double Y2,
                          double Angle1, double Angle2, double Dist1, double Dist2, uint8_t Color,
                          std::string_view Text, std::string_view Layer) {
    TDrawBase* e = NewOf(pkAngleDim, {{X1, Y1}, {X2, Y2}}, 0, 0, Color, Layer);
    if (!e) return;
    // Stored as they come, without the turn that AddArc takes off a start above its end.
    e->Angle1 = Angle1;
    e->Angle2 = Angle2;
    e->Dist1 = Dist1;
    e->Dist2 = Dist2;
    e->Arrow1 = Arrow1;
    e->Arrow2 = Arrow2;
    e->Text = Text;
}

void PanelStore::AddDim13(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2, double X3,
                          double Y3, std::string_view Text, std::string_view Layer) {
    TDrawBase* e = NewOf(pkChamferDim, {{X1, Y1}, {X2, Y2}, {X3, Y3}}, 0, 0, Color, Layer);
    if (!e) return;
    // A single arrow code goes in Arrow; the dimensions that take two codes use Arrow1 and Arrow2
    // and leave this one 0.
    e->Arrow = Arrow;
    e->Text = Text;
}

void PanelStore::AddText(uint8_t Color, std::string_view Text, double X, double Y, double Angle,
                         double Height, std::string_view Layer) {
    // An empty text still takes a slot and a point, though DrawText draws nothing for it.
    TDrawBase* e = NewOf(pkText, {{X, Y}}, 0, 0, Color, Layer);
    if (!e) return;
    e->Angle = Angle;
    e->Height = Height;
    e->Text = Text;
}

void PanelStore::AddLeaderNote(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                               std::string_view Text, std::string_view Layer) {
    TDrawBase* e = NewOf(pkLeaderNote, {{X1, Y1}, {X2, Y2}}, 0, 0, Color, Layer);
    if (!e) return;
    e->Arrow = Arrow;
    e->Text = Text;
}

void PanelStore::AddArrow(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                          std::string_view Layer) {
    TDrawBase* e = NewOf(pkArrow, {{X1, Y1}, {X2, Y2}}, 0, 0, Color, Layer);
    if (!e) return;
    e->Arrow = Arrow;
}

void PanelStore::AddArrow2(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                           double X3, double Y3, std::string_view Layer) {
    // The two ends of the path come first and its bend last, as DrawEntity expects.
    TDrawBase* e = NewOf(pkArrow2, {{X1, Y1}, {X2, Y2}, {X3, Y3}}, 0, 0, Color, Layer);
    if (!e) return;
    e->Arrow = Arrow;
}

void PanelStore::AddArrow3(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                           double X3, double Y3, double X4, double Y4, std::string_view Layer) {
    // Here too the ends come first. The fourth point is the bend next to the first, the third the
    // one next to the second.
    TDrawBase* e = NewOf(pkArrow3, {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}}, 0, 0, Color, Layer);
    if (!e) return;
    e->Arrow = Arrow;
}

void PanelStore::AddBalloon(uint8_t Arrow, uint8_t Color, double X1, double Y1, double X2, double Y2,
                            double Radius, std::string_view Text, std::string_view Layer) {
    TDrawBase* e = NewOf(pkBalloon, {{X1, Y1}, {X2, Y2}}, 0, 0, Color, Layer);
    if (!e) return;
    // Not tested as in AddCircle, so a zero radius is stored.
    e->Radius = Radius;
    e->Arrow = Arrow;
    e->Text = Text;
}
