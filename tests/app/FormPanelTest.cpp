/*
 * Checks a panel that docks a registered form inside its frame, found by object name or by window
 * title. The tests follow forms through docking, resizing, replacement by another form, and the
 * destruction of either the panel or the form.
 */
#include "app/FormList.h"
#include "app/FormPnl.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

struct Form {
    explicit Form(const QString& name, const QString& caption = QString()) : widget(new QWidget) {
        widget->setObjectName(name);
        widget->setWindowTitle(caption);
        RegisterForm(widget);
    }
    // The guarded pointer is null once the widget was destroyed elsewhere, and deleting null does
    // nothing, so the widget is not deleted twice.
    ~Form() { delete widget.data(); }
    QPointer<QWidget> widget;
};

TEST(TFormPanel, DocksAFormByNameInsideItsFrame) {
    Form drawing("DrawForm", "NoName.lv1");
    TFormPanel panel;
    panel.setFrameStyle(QFrame::Box | QFrame::Plain);
    panel.setLineWidth(2);
    panel.resize(300, 200);
    panel.show();

    panel.SetFormName("DrawForm");
    ASSERT_EQ(panel.DockedForm(), drawing.widget);
    EXPECT_EQ(drawing.widget->parentWidget(), &panel);
    EXPECT_FALSE(drawing.widget->isWindow());
    EXPECT_TRUE(drawing.widget->isVisible());
    // The frame takes 2 pixels on each side: 300 - 2 * 2 = 296 and 200 - 2 * 2 = 196.
    EXPECT_EQ(drawing.widget->geometry(), QRect(2, 2, 296, 196));
    EXPECT_EQ(panel.FormCaption(), "NoName.lv1");

    panel.resize(400, 100);
    EXPECT_EQ(drawing.widget->geometry(), QRect(2, 2, 396, 96));
}

TEST(TFormPanel, DockingAnotherFormGivesTheFirstItsWindowBack) {
    Form first("First");
    Form second("Second", "Second caption");
    first.widget->setWindowFlags(Qt::Dialog);
    TFormPanel panel;

    panel.SetFormName("First");
    EXPECT_FALSE(first.widget->isWindow());
    // Setting a caption docks too. The form docked before becomes a top-level widget again with
    // the Dialog flag it had, and is left hidden.
    panel.SetFormCaption("Second caption");
    EXPECT_EQ(panel.DockedForm(), second.widget);
    EXPECT_EQ(first.widget->parentWidget(), nullptr);
    EXPECT_TRUE(first.widget->windowFlags() & Qt::Dialog);
    EXPECT_FALSE(first.widget->isVisible());

    // Docking by name twice in a row undocks and docks again.
    panel.SetFormName("First");
    panel.SetFormName("First");
    EXPECT_EQ(panel.DockedForm(), first.widget);
    EXPECT_EQ(second.widget->parentWidget(), nullptr);
}

TEST(TFormPanel, UnknownNamesLeaveThePanelEmptyAndAFormOutlivesItsPanel) {
    Form nc("NcForm");
    QPointer<QWidget> survivor = nc.widget;
    {
        TFormPanel panel;
        panel.SetFormName("NoSuchForm");
        EXPECT_EQ(panel.DockedForm(), nullptr);
        // The name is kept although no form answers to it.
        EXPECT_EQ(panel.FormName(), "NoSuchForm");
        panel.SetFormName("NcForm");
        EXPECT_EQ(panel.DockedForm(), nc.widget);
    }
    // Qt deletes child widgets with their parent, so the form survives only because the panel
    // released it first.
    ASSERT_FALSE(survivor.isNull());
    EXPECT_TRUE(survivor->isWindow());

    // A docked form destroyed elsewhere counts as not docked.
    TFormPanel panel;
    {
        Form gone("Gone");
        panel.SetFormName("Gone");
    }
    EXPECT_EQ(panel.DockedForm(), nullptr);
    EXPECT_EQ(panel.FormName(), "Gone");
}

} // namespace
