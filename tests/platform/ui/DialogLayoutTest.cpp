// Dialog templates become widgets placed by dialog units, in tab order, with their styles.
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "DialogDriver.h"
#include "AfxRes.h"
#include "CDialog.h"
#include "CreationSeam.h"
#include "ResourceLookup.h"
#include "DialogBuilder.h"
#include "DialogUnits.h"
#include "TemplateDialog.h"
#include "TestResources.h"

namespace {

// Checks that dialog templates turn into Qt dialogs whose geometry, styles, mnemonics, tab order
// and modal results match the template data. The first tests take the unit conversion by itself;
// the layout tests then call BuildDialogFromTemplate and compare the finished widgets with the
// template's items, using DialogUnitsToPixels for the expected rectangles. The last tests run
// DoModal, mostly through RunModal, which hands the open dialog to a callback that sends input and
// has to end it. A failure injected through creation lives outside the test objects, so it must be
// cleared before another dialog is tried.
struct UnitCase {
    int x, y, cx, cy;
    QRect expected;
};

TEST(DialogUnits, ScaleByQuarterAndEighthOfTheBaseUnitsRoundingToNearest)
{
    // With base units of 6 by 13, x and width scale by 6/4, y and height by 13/8: 7 becomes 10.5
    // and gives 11, 114 becomes 185.25 and gives 185, 14 becomes 22.75 and gives 23.
    const DialogBaseUnits units{6, 13};
    const std::array<UnitCase, 4> cases{{
        {7, 114, 50, 14, QRect(11, 185, 75, 23)},
        {130, 114, 50, 14, QRect(195, 185, 75, 23)},
        {125, 49, 40, 14, QRect(188, 80, 60, 23)},
        {0, 0, 188, 135, QRect(0, 0, 282, 219)},
    }};
    for (const UnitCase& c : cases)
        EXPECT_EQ(DialogUnitsToPixels(units, c.x, c.y, c.cx, c.cy), c.expected) << c.x << "," << c.y;
}

TEST(DialogUnits, BaseUnitsComeFromTheAlphabetsAverageWidthAndTheFontHeight)
{
    const DialogTemplateResource* fields = AfxFindDialog(testres::IDD_FIELDS);
    ASSERT_NE(fields, nullptr);
    const QFont font = DialogFontOf(*fields);
    EXPECT_EQ(font.pointSize(), 8);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const DialogBaseUnits units = DialogBaseUnitsOf(font);
    // The width of the 52 letters is divided by 26 and then halved with 1 added for rounding, all
    // in integers: 312 gives 12, then 13 / 2 = 6; 338 gives 13, then 14 / 2 = 7, where a single
    // division by 52 would truncate to 6.
    EXPECT_EQ(units.x, (width / 26 + 1) / 2);
    EXPECT_EQ(units.y, metrics.height());
    EXPECT_GT(units.x, 3);
    EXPECT_GT(units.y, 8);
    // Pixel sizes depend on the font Qt really found, so the fixed 282 by 219 is expected only
    // when QFontInfo reports this family.
    if (QFontInfo(font).family() == QStringLiteral("DejaVu Sans Condensed")) {
        EXPECT_EQ(DialogUnitsToPixels(units, 0, 0, 188, 135).size(), QSize(282, 219)) << "the classic 6 x 13 units";
    }
}

class FieldsLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields = AfxFindDialog(testres::IDD_FIELDS);
        // A fatal failure in SetUp keeps the test body from running, so the tests use fields and
        // dialog without checking them again.
        ASSERT_NE(fields, nullptr);
        dialog = std::make_unique<TemplateDialog>(nullptr);
        // The builder's own base units are kept, so expected rectangles rest on the same font as
        // the widgets, whichever fonts the machine has.
        units = BuildDialogFromTemplate(*dialog, *fields);
    }
    const DialogTemplateResource* fields = nullptr;
    std::unique_ptr<TemplateDialog> dialog;
    DialogBaseUnits units;
};

TEST_F(FieldsLayout, CaptionSizeAndEveryControlFollowTheTemplate)
{
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Pola łączone"));
    EXPECT_EQ(dialog->size(), DialogUnitsToPixels(units, 0, 0, 188, 135).size());
    // Direct children come in the order they were added, which lets child i be compared with
    // template item i; widgets inside the controls are left out.
    const auto children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // A wrong count has to stop the test here, since the loop indexes both lists up to 14.
    ASSERT_EQ(children.size(), 15);
    for (int i = 0; i < 15; ++i) {
        const DialogItemResource& item = fields->items[static_cast<std::size_t>(i)];
        QWidget* control = children[i];
        EXPECT_EQ(DialogControlId(control), item.id) << i;
        // The low five style bits single out the picture. It is 40 by 12 like its bitmap, whatever
        // cx and cy say, so only its position is taken from the template.
        if ((item.style & 0x1F) == 0x0E) {
            EXPECT_EQ(control->pos(), DialogUnitsToPixels(units, item.x, item.y, 0, 0).topLeft());
            EXPECT_EQ(control->size(), QSize(40, 12)) << "the picture takes its bitmap's size";
        } else {
            EXPECT_EQ(control->geometry(), DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy)) << i;
        }
    }
    // C's box lies one dialog unit lower than A's and B's.
    EXPECT_EQ(FindDialogControl(dialog.get(), testres::IDC_FIELD_C)->y(), DialogUnitsToPixels(units, 0, 48, 0, 0).y());
    // The one unit must survive rounding: with a vertical base of 13, 47 becomes 76.375 and gives
    // 76, while 48 gives 78.
    EXPECT_EQ(FindDialogControl(dialog.get(), testres::IDC_FIELD_A)->y(), DialogUnitsToPixels(units, 0, 47, 0, 0).y());
}

TEST_F(FieldsLayout, StylesOfButtonsGroupBoxesAndEditBoxes)
{
    auto* ok = qobject_cast<QPushButton*>(FindDialogControl(dialog.get(), IDOK));
    auto* cancel = qobject_cast<QPushButton*>(FindDialogControl(dialog.get(), IDCANCEL));
    ASSERT_TRUE(ok && cancel);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    const auto groups = dialog->findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 6);
    QStringList titles;
    for (QGroupBox* group : groups) {
        titles << group->title();
        EXPECT_EQ(group->alignment(), Qt::AlignHCenter);
        // A group box that took the focus would become an extra stop for the Tab key.
        EXPECT_EQ(group->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(titles, QStringList({"A", "B", "C", "F", "E", "D"}));
    for (int id : {testres::IDC_FIELD_A, testres::IDC_FIELD_B, testres::IDC_FIELD_C, testres::IDC_FIELD_D,
                   testres::IDC_FIELD_E, testres::IDC_FIELD_F}) {
        auto* edit = qobject_cast<QLineEdit*>(FindDialogControl(dialog.get(), id));
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_TRUE(edit->hasFrame());
        EXPECT_EQ(edit->text(), "");
    }
    // The picture is the template's last item and therefore the last direct child.
    auto* picture = qobject_cast<QLabel*>(dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).back());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);
}

TEST_F(FieldsLayout, GroupFramesRunThroughTheirTitlesAboveTheEditBoxes)
{
    const auto groups = dialog->findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 6);
    for (QGroupBox* group : groups) {
        // grab() paints the group box into an image, so the dialog need not be shown.
        const QImage image = group->grab().toImage();
        const int middle = image.width() / 2;
        auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 200; };
        // Column 1 is far from the centred title, so the first dark pixel from the top belongs to
        // the frame. The value stays -1 if none is found, which fails the comparison below.
        int frameTop = -1;
        for (int y = 0; y < image.height() && frameTop < 0; ++y)
            if (dark(1, y))
                frameTop = y;
        // A font height of 15 puts the expected line at row 15 / 2 - 1 = 6.
        const int titleTop = group->fontMetrics().height() / 2 - 1;
        EXPECT_EQ(frameTop, titleTop) << group->title().toStdString()
                                      << ": the top line is level with the title's middle";
        // The title's own strokes may be dark in this row, so one light pixel within five of the
        // centre is enough for a gap; twenty pixels to the left the line must be there again.
        bool gap = false;
        for (int x = middle - 5; x <= middle + 5; ++x)
            gap = gap || !dark(x, frameTop);
        EXPECT_TRUE(dark(middle - 20, frameTop) && gap) << "the title interrupts the line";
        QWidget* edit = nullptr;
        // Group and edit boxes are both children of the dialog, so their geometries share one
        // coordinate system and containment finds the edit box that belongs to the group.
        for (QWidget* control : dialog->findChildren<QLineEdit*>())
            if (group->geometry().contains(control->geometry()))
                edit = control;
        ASSERT_NE(edit, nullptr);
        EXPECT_GT(edit->y() - group->y(), frameTop + 2) << "the edit box sits clear below the top line";
    }
}

TEST(AboutLayout, IconAndTextsWithAndWithoutPrefixProcessing)
{
    const DialogTemplateResource* about = AfxFindDialog(testres::IDD_TESTABOUT);
    ASSERT_NE(about, nullptr);
    TemplateDialog dialog(nullptr);
    BuildDialogFromTemplate(dialog, *about);
    EXPECT_EQ(dialog.windowTitle(), "About the testbed");
    const auto labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->size(), QSize(32, 32)) << "the icon control takes the icon's size";
    EXPECT_FALSE(labels[0]->pixmap().isNull());
    EXPECT_EQ(labels[1]->text(), "Fields && tables") << "no prefix processing: shown literally";
    EXPECT_EQ(labels[2]->text(), "Framework testbed");
    EXPECT_TRUE(qobject_cast<QPushButton*>(FindDialogControl(&dialog, IDOK))->isDefault());
}

TEST(StaticText, AmpersandIsAMnemonicUnlessNoPrefix)
{
    // Items 10 and 12 have the same text, and their styles differ only in the bit 0x80. Edit box
    // 11 is there for the mnemonic of item 10 to lead to; nothing follows item 13.
    const std::array<DialogItemResource, 4> items{{
        {DialogItemClass::Static, 10, "Save && &Load", 0, 0x50000000, 0, 5, 5, 60, 8},
        {DialogItemClass::Edit, 11, "", 0, 0x50810080, 0, 5, 15, 60, 12},
        {DialogItemClass::Static, 12, "Save && &Load", 0, 0x50000080, 0, 5, 30, 60, 8},
        {DialogItemClass::Static, 13, "Only &prefix", 0, 0x50000000, 0, 5, 40, 60, 8},
    }};
    const DialogTemplateResource synthetic{999, 1033, 0x80C800C0, 0, 0, 0, 100, 60, "T", 8, "MS Sans Serif", items};
    TemplateDialog dialog(nullptr);
    BuildDialogFromTemplate(dialog, synthetic);
    auto* withPrefix = qobject_cast<QLabel*>(FindDialogControl(&dialog, 10));
    auto* noPrefix = qobject_cast<QLabel*>(FindDialogControl(&dialog, 12));
    auto* lastPrefix = qobject_cast<QLabel*>(FindDialogControl(&dialog, 13));
    EXPECT_EQ(withPrefix->buddy(), FindDialogControl(&dialog, 11)) << "the mnemonic leads to the next tab stop";
    EXPECT_EQ(noPrefix->buddy(), nullptr);
    EXPECT_EQ(noPrefix->text(), "Save && &Load") << "shown literally";
    // QLabel reads an ampersand as a marker only when it has a buddy, so one left in this text
    // would be displayed.
    EXPECT_EQ(lastPrefix->text(), "Only prefix") << "no control follows, so only the marker goes";
}

// Adds no handlers, so the results the tests see come from CDialog's own treatment of keys and
// closing.
class CPlainDialog : public CDialog {
public:
    explicit CPlainDialog(UINT nID) : CDialog(nID) {}
};

// Gives 0 when no widget has the focus, so a lost focus shows up as a wrong entry in the visited
// list.
int ControlIdOfFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? DialogControlId(focus) : 0;
}

TEST(FieldsFocus, OpensOnOkAndTabWalksTheTemplateOrder)
{
    CPlainDialog dlg(testres::IDD_FIELDS);
    std::vector<int> visited;
    const int result = RunModal([&] { return dlg.DoModal(); },
                                [&](QDialog* dialog) {
                                    visited.push_back(ControlIdOfFocus());
                                    // Eight controls take the focus, two buttons and six edit
                                    // boxes, so the eighth Tab returns to OK and the list has nine
                                    // entries.
                                    for (int i = 0; i < 8; ++i) {
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                                        visited.push_back(ControlIdOfFocus());
                                    }
                                    // Ends the modal loop; DoModal returns only after the dialog
                                    // is closed.
                                    QTest::keyClick(dialog, Qt::Key_Escape);
                                });
    EXPECT_EQ(result, IDCANCEL);
    using namespace testres;
    EXPECT_EQ(visited, (std::vector<int>{IDOK, IDCANCEL, IDC_FIELD_A, IDC_FIELD_B, IDC_FIELD_C, IDC_FIELD_F,
                                         IDC_FIELD_E, IDC_FIELD_D, IDOK}));
}

TEST(DoModal, FailsWithMinusOneWhenTheWindowCannotBeCreated)
{
    CPlainDialog dlg(testres::IDD_FIELDS);
    creation::SetFailure(CreationStep::DialogCreate);
    const int result = dlg.DoModal();
    // Cleared before the second case, so that its -1 comes from the template id and not from the
    // injected failure.
    creation::ClearFailures();
    EXPECT_EQ(result, -1);
    CPlainDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST(DoModal, AboutBoxEndsWithOkOnEnterAndCancelOnTheCloseBox)
{
    CPlainDialog about(testres::IDD_TESTABOUT);
    EXPECT_EQ(RunModal([&] { return about.DoModal(); },
                       [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }),
              IDOK);
    // Runs the same object a second time, so the IDOK of the first run must not linger in the
    // result.
    EXPECT_EQ(RunModal([&] { return about.DoModal(); }, [](QDialog* dialog) { dialog->close(); }), IDCANCEL);
}

}  // namespace
