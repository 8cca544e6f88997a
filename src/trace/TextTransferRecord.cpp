/*
 * Leaves fields other than kind, colour and width at their defaults.
 */
#include "trace/TextTransferRecord.h"

#include "engine/DrawForm.h"

tgDrawBase TextTransferRecord(TEntityKind kind) {
    tgDrawBase e;
    e.Kind = kind;
    e.Color = static_cast<uint8_t>(DrawForm->LineColor());
    e.LineWidth = 1;
    return e;
}
