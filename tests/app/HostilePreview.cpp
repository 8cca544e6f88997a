/*
 * Loads a drawing file into a preview panel and paints it twice into an off-screen image, so no
 * dialog has to be opened.
 */
#include "HostilePreview.h"

#include "files/CADDialog.h"
#include "files/panel/CADPanel.h"
#include "platform/ImageCanvas.h"

#include <QImage>

namespace test_support {

bool PreviewAndPaint(const std::filesystem::path& file) {
    TCADPanel panel;
    panel.resize(292, 300);
    panel.show();
    // Painting goes on even when this is false.
    const bool previewed = PreviewFile(panel, file);
    QImage image(panel.size(), QImage::Format_RGB32);
    ImageCanvas canvas(image);
    panel.Paint(canvas);
    panel.ZoomAt(1);
    panel.Paint(canvas);
    return previewed;
}

} // namespace test_support
