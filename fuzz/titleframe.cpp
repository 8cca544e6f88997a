// A title-frame file drawn on the page's paper at two drawing scales.
#include "FuzzSupport.h"
#include "FuzzView.h"

#include "core/ConfigSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CurrentAttributes attributes;
    static const ConfigSettings settings = [] {
        ConfigSettings s;
        s.TitleFolder = ScratchFolder().string();
        s.ShowPaperSize = true;
        return s;
    }();
    // Each run writes its bytes over the last run's file, while the settings that name the folder
    // are made once.
    WriteScratchFile(ScratchFolder() / "fuzz.lvw", data, size);
    CommandState command;
    FuzzView view(attributes, command, settings);
    view.NewDrawing("fuzz.lv1");
    tgPage& page = view.Pages[0];
    page.FrameName = "fuzz.lvw";
    page.FrameX = 10;
    page.FrameY = -5;
    for (const double scale : {1.0, 0.01}) {
        // page refers into view.Pages, so each pass changes the drawing itself; at scale 0.01 the
        // dimension scale becomes 0.02.
        page.DrawScale = scale;
        page.DimScale = scale * 2;
        view.FitAndRedraw();
    }
    return 0;
}
