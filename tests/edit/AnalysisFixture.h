#pragma once

#include "cam/CamFixture.h"
#include "edit/AnalysisCommands.h"

#include <QString>
#include <vector>

namespace edit_test {

// The drafting fixture with the contour chaining of the machining layer, which the contour measures
// and the contour repair pick their chains with, and the report boxes the measuring commands show.
class AnalysisFixture : public cam_test::CamFixture {
protected:
    // The boxes shown that are no error boxes, in order.
    std::vector<test_support::ScriptedUi::Box> Reports() const {
        std::vector<test_support::ScriptedUi::Box> reports;
        for (const auto& box : ui.boxes)
            if (box.caption != QStringLiteral("オペレーションエラー")) reports.push_back(box);
        return reports;
    }
    QString LastReport() const { return Reports().empty() ? QString() : Reports().back().text; }
};

} // namespace edit_test
