#pragma once

#include "document/EntityRecord.h"

// A record the text dialogs put into the transfer file: on page 0 and layer 0 (paste puts it on the
// current ones), solid and thin, in the colour new geometry of the drawing takes now. Apart from the
// drawing form's header, whose pick kinds clash with the preview panel's entity kinds in the dialogs.
tgDrawBase TextTransferRecord(TEntityKind kind);
