#pragma once

#include <string>
#include <string_view>

// The DXF colour number of a palette colour 0-15; any other pen code gets 8, the colour of pen 0.
int PaletteToAci(int pen);
// The line-type name of a TLineType as the line-type table of the export defines it.
const char* DxfLineTypeName(int lineType);

// ASCII DXF text: group codes and values on lines of their own, each line ended by CR LF. Names and
// texts are CP932 bytes and go out as they are, which the header's code page announces. Every entity
// writer stamps the current layer name and colour number, and the lines and curves the name of the
// current line type.
class DxfWriter {
public:
    std::string LayerName;
    int Color = 7;
    int LineType = 0;

    // One group: its code exactly as given (with its leading blanks) and its value.
    void Group(std::string_view code, std::string_view value);
    // A coordinate, length or angle, with twelve decimals.
    void Number(std::string_view code, double value);

    void DxfWritePoint(double x, double y);
    void DxfWriteLine(double x1, double y1, double x2, double y2);
    void DxfWriteCircle(double cx, double cy, double r);
    // Angles in radians, counter-clockwise from start to end.
    void DxfWriteArc(double cx, double cy, double r, double start, double end);
    // Full axis lengths a and b, the first one turned by rotation; parameters in radians. The longer
    // axis becomes the major one.
    void DxfWriteEllipse(double cx, double cy, double rotation, double a, double b, double start, double end);
    // height in drawing units, angle in radians.
    void DxfWriteText(double x, double y, double angle, double height, std::string_view text);

    const std::string& Output() const { return out_; }

private:
    void EntityHead(std::string_view kind, bool withLineType);

    std::string out_;
};
