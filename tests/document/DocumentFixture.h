#pragma once

#include "core/ConfigSettings.h"
#include "document/DrawDocument.h"
#include "support/ScriptedUi.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// A document whose window hooks record what they were asked to show. Painting stands in for the
// display in one respect only: like the real drawing, it stores InView (always 1 here).
class RecordingDocument : public DrawDocument {
public:
    using DrawDocument::DrawDocument;
    using DrawDocument::EntityPaint;

    struct Paint {
        int index;
        EntityPaint how;
    };
    std::vector<Paint> paints;
    std::vector<std::string> statusTexts;
    int restarts = 0;
    int captionChanges = 0;
    int focusRequests = 0;
    std::vector<std::pair<std::string, bool>> tabs; // the layer tabs: caption and check mark
    int selectedTab = -1;

protected:
    void PaintEntity(int index, EntityPaint how) override {
        paints.push_back({index, how});
        Entities[index].InView = 1;
    }
    void ShowEntityCount(const std::string& text) override { statusTexts.push_back(text); }
    void CaptionChanged() override { ++captionChanges; }
    void FocusView() override { ++focusRequests; }
    void RestartCommand() override { ++restarts; }
    void ClearLayerTabs() override { tabs.clear(), selectedTab = -1; }
    void AppendLayerTab(const std::string& caption, bool shown) override {
        tabs.emplace_back(caption, shown);
    }
    void SetLayerTab(int index, const std::string& caption, bool shown) override {
        tabs.at(index) = {caption, shown};
    }
    void SelectLayerTab(int index) override { selectedTab = index; }
};

// A new drawing with default settings, automatic colour, and a scripted user.
class DocumentTest : public testing::Test {
protected:
    DocumentTest() { doc.NewDrawing("/drawings/Part.dxf"); }

    ScriptedUi ui;
    CurrentAttributes attributes;
    ConfigSettings settings;
    RecordingDocument doc{attributes, settings};

    // Layers named by the list on the current page, replacing the ones there.
    void SetLayers(std::initializer_list<const char*> names) {
        auto& layers = doc.Pages[doc.CurPage].Layers;
        layers.clear();
        for (const char* name : names) layers.push_back({name, 1});
    }
    int LineOn(int layer, double y = 0) {
        doc.CurLayer = layer;
        return doc.AddLine(0, 0, 1, 0, y, 10, y, false);
    }
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (const tgLayer& layer : doc.Pages[doc.CurPage].Layers) names.push_back(layer.Name);
        return names;
    }
};

// Raw reads of the geometry area at the byte offsets the drawing files use.
inline double GeomDouble(const tgDrawBase& e, int offset) {
    double v;
    std::memcpy(&v, e.Geom + offset, sizeof v);
    return v;
}
inline int32_t GeomInt(const tgDrawBase& e, int offset) {
    int32_t v;
    std::memcpy(&v, e.Geom + offset, sizeof v);
    return v;
}

inline bool SameBytes(const RecordArray<tgDrawBase>& a, const RecordArray<tgDrawBase>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(tgDrawBase)) == 0;
}
