// A compensated open chain entered straight onto an arc the tool runs inside, a little larger than the
// tool (2 decimals, D0.5: arcs of 0.26 and 0.3), the way in meeting the arc at a concave corner. The control
// cuts that corner back to where the way in, moved a tool radius, crosses the moved arc, taking the arc's
// written start to lie on the circle of its end radius; the rounding of the words moves that circle by
// more than the moved arc's radius of a few hundredths, and where the line misses it the control stops at
// the arc ("Arc move in concave corner cannot be reached by the tool without gouging"). Every request is
// staged, runs in rs274 with the tool as given and a hair smaller and keeps the tool off the chain, or is
// refused where the plain program of the request is not clean either; the judge agrees with rs274 on the
// plain program.
#include "cam/MachiningChecks.h"

namespace cam_test {
namespace {

using namespace test_support;

struct EntryOntoArc {
    Outline chain; // in its run direction, the tool on its left with G41, on its right with G42
    tgPoint start, end;
    bool g41;
    tgPoint origin;
    int levels;
};

// Chains found by a random search among chains of lines and arcs of 0.24 to 1 mm, each of which used to be
// staged with a program rs274 stops on at the arc after the way in.
const EntryOntoArc Entries[] = {
    {{ArcElm(ckCwArc, 44.17173088161659, 23.554837516997921, 0.26000000000000001, -2.7926985401983537,
             -2.602277601087764),
      LineElm(43.927395532061134, 23.465954239844038, 43.31260247091506, 25.189104345057718)},
     {44.277778195901824, 23.090704575571177},
     {43.446410013265016, 25.459451880217966},
     false,
     {0, 0},
     1},
    {{ArcElm(ckCcwArc, -37.940470264852557, -25.022111808438357, 0.26000000000000001, -0.92171963290826631,
             -0.03141946585753741),
      LineElm(-37.680598588064015, -25.030279525568172, -37.679499399101161, -24.995306708274935),
      ArcElm(ckCcwArc, -37.949382021142114, -24.987346160536159, 0.27000000000000002, -0.029487783373432986,
             0.10654091397297273),
      ArcElm(ckCwArc, -37.442284794757697, -24.933010251848202, 0.23999999999999999, -4.1660244961238746,
             -3.0346210445875701)},
     {-38.379507436079678, -25.377592108500235},
     {-37.763400700099204, -24.446592275123944},
     true,
     {57.909999999999997, 67.653000000000006},
     2},
    {{ArcElm(ckCcwArc, -69.498180855367849, 59.459215818262514, 0.26000000000000001, 1.015357549570421,
             2.3613100063849721),
      LineElm(-69.682966685078313, 59.642120703758266, -85.186330343747102, 43.979324659764167),
      LineElm(-85.186330343747102, 43.979324659764167, -82.999064556775039, 39.81971455560172),
      LineElm(-82.999064556775039, 39.81971455560172, -83.088994203289786, 39.728860097002901)},
     {-69.059276016425983, 59.304360319051575},
     {-82.704404930080401, 39.154710622609414},
     true,
     {0, 0},
     1},
    {{ArcElm(ckCwArc, -42.170296600294087, 26.112261485057793, 0.29999999999999999, -0.92230208836441407,
             -0.12230208836441407),
      ArcElm(ckCwArc, -42.15629747269498, 26.072274189514715, 0.26000000000000001, -1.0223020883644249,
             -0.87230208836442491),
      LineElm(-42.020732708761834, 25.850413434130285, -42.959374366157498, 25.276870202105428)},
     {-42.303120998094329, 26.580354541150783},
     {-43.182965455320669, 25.453689469839805},
     false,
     {-28.809000000000001, -4.633},
     1},
    {{ArcElm(ckCcwArc, -36.343011509851927, 41.943676394633023, 0.26000000000000001, 2.0254788376510349,
             2.625478837651035),
      ArcElm(ckCcwArc, -36.343011509851927, 41.943676394633023, 0.26000000000000001, 2.6254788376510305,
             3.1254788376510305),
      LineElm(-36.602977755423979, 41.947865805471316, -36.730416138949828, 40.855272807871422)},
     {-36.066182653459855, 42.170932369818232},
     {-36.443483105822196, 40.302385548661547},
     true,
     {0, 0},
     3},
    {{ArcElm(ckCcwArc, 36.177035620752569, 21.078950064238587, 0.29999999999999999, -0.41389194158660253,
             0.38610805841339751),
      ArcElm(ckCwArc, 36.695809385262223, 21.289838141797464, 0.26000000000000001, -5.1554845951763841,
             -2.7554845951763838),
      ArcElm(ckCwArc, 36.675956047800319, 21.255000734795448, 0.29999999999999999, 0.31770071200318606,
             1.1177007120031861)},
     {35.873480924038674, 20.77041996932471},
     {37.22933873514944, 21.408580558239944},
     true,
     {-51.963999999999999, -160.119},
     4},
    {{ArcElm(ckCcwArc, -40.843210852990872, -1.8376074292110025, 0.26000000000000001, -1.9761829867402352,
             -1.3761829867402353),
      ArcElm(ckCwArc, -40.740101152874288, -2.3472755857581831, 0.26000000000000001, 0.5754096668495492,
             1.7754096668495492),
      LineElm(-40.521969098234571, -2.2057891668387102, -40.505563611587291, -2.2310817888236638)},
     {-41.435535886592362, -1.6364721541739309},
     {-39.903427696780767, -1.9688318068657651},
     true,
     {0, 0},
     2},
    {{ArcElm(ckCcwArc, -14.665217957899575, -4.2022836782362942, 0.26000000000000001, 0.27075769256503346,
             0.87075769256503344),
      ArcElm(ckCwArc, -14.330229281347004, -3.8045619339155228, 0.26000000000000001, -2.7707349610247611,
             -2.2707349610247611),
      ArcElm(ckCcwArc, -14.85215871614281, -4.007514305406298, 0.29999999999999999, 0.37085769256503603,
             1.170857692565036)},
     {-14.431326605112863, -4.5730313197745405},
     {-15.326475125452365, -3.8242968912407314},
     true,
     {32.100000000000001, 182.482},
     1},
};

class CompensatedEntryTest : public MachiningFixture {
protected:
    CompensatedEntryTest() { withAHairSmallerTool = true; }
};

TEST_F(CompensatedEntryTest, AStraightEntryOntoAnArcTheToolRunsInsideIsCutOrRefusedAsTheControlReadsIt) {
    REQUIRE_RS274();
    for (const EntryOntoArc& e : Entries) {
        SCOPED_TRACE(testing::Message() << "entry " << (&e - Entries));
        CamPanel.EditDiameter = 0.5, CamPanel.FloatPoint = 2, CamPanel.EditFA = 0;
        CamPanel.NcRoutCheck = false;
        CamPanel.ToLeftButton = CamPanel.G41Button = e.g41;
        CamPanel.EditEZ = -CamPanel.EditQ * e.levels;
        MachOrigin = e.origin;
        const tgPoint click = Aside(e.chain.front(), 0.5, -0.05);
        if (MillOpen(true, e.chain, click, e.start, e.end) == 0)
            CheckOpen(e.chain, [](double) { return CamPanel.EditDiameter / 2; });
        ClearStages(form);
        ExpectTheModelAgrees(PlainRequest(e.chain, click, e.start, e.end));
    }
}

} // namespace
} // namespace cam_test
