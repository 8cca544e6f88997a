/*
 * Steps the view back and forth by moving records between two bounded stacks, each with its latest
 * view at the end. PushViewUndo has to run before the view changes, since it records the current
 * offsets and scale.
 */
#include "engine/PickView.h"
#include "platform/UiService.h"

#include <algorithm>

namespace {

using ViewRing = std::array<tgViewRecord, PickView::ViewRingSize>;

void Append(ViewRing& ring, int& count, const tgViewRecord& view) {
    if (count == PickView::ViewRingSize) {
        // In a full ring entries 1 to 31 move down to 0 to 30, and the new view takes place 31.
        std::move(ring.begin() + 1, ring.end(), ring.begin());
        --count;
    }
    ring[count++] = view;
}

} // namespace

void PickView::PushViewUndo() {
    Append(ViewUndoRing, ViewUndoCount, {ViewOffsetX, ViewOffsetY, ViewScale});
}

void PickView::ViewUndo() {
    StepView(ViewUndoRing, ViewUndoCount, ViewRedoRing, ViewRedoCount, "Undo 何かへん？",
             "ViewUndo Worninng");
}

void PickView::ViewRedo() {
    StepView(ViewRedoRing, ViewRedoCount, ViewUndoRing, ViewUndoCount, "Redo 何かへん？",
             "ViewRedo Worninng");
}

void PickView::StepView(ViewRing& from, int& fromCount, ViewRing& to, int& toCount, const char* text,
                        const char* caption) {
    if (fromCount == 0) {
        Ui().Beep();
        return;
    }
    // The current view must be recorded before the members are overwritten below. This touches
    // only the other ring, so the entry about to be restored stays intact.
    Append(to, toCount, {ViewOffsetX, ViewOffsetY, ViewScale});
    const tgViewRecord& view = from[--fromCount];
    ViewOffsetX = view.OffsetX;
    ViewOffsetY = view.OffsetY;
    ViewScale = view.Scale;
    // A fit may have set a factor too small to draw at; the offsets are kept.
    if (ViewScale < 0.00005) {
        Ui().Beep();
        Ui().MessageBox(QString::fromUtf8(text), QString::fromUtf8(caption), MsgButtons::Ok, MsgIcon::None);
        ViewScale = 1.0;
    }
    Refresh(true);
}
