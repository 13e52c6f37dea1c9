// What a screen reader is given of the program's window, through Qt's accessibility interfaces on
// the offscreen platform: the plot's name and a description that follows the coefficients, the
// coefficients dialog's boxes named by their group boxes and its picture by the formula, and the
// tool bar's coefficients button named by its prompt. That a listening reader is told of a new
// description needs a reader: e2e_accessibility.sh checks it through AT-SPI.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DialogDriver.h"
#include "FrameFixture.h"
#include "PlotDescription.h"
#include "Sinelog1.h"
#include "WidgetOf.h"
#include "resource.h"

namespace {

using ScreenReaderTest = FrameFixture;

TEST_F(ScreenReaderTest, ThePlotIsNamedAndItsDescriptionFollowsTheCoefficientsTheDialogTakes)
{
    ASSERT_TRUE(LoadFrame());
    m_pFrame->ShowWindow(SW_SHOW);
    QWidget* pView = native::WidgetOf(View());
    QAccessibleInterface* pPlot = QAccessible::queryAccessibleInterface(pView);
    ASSERT_NE(pPlot, nullptr);
    EXPECT_EQ(pPlot->role(), QAccessible::Chart);
    EXPECT_EQ(pPlot->text(QAccessible::Name).toStdString(), "Plot of F(x)");
    const std::string before = pPlot->text(QAccessible::Description).toStdString();
    EXPECT_EQ(before.rfind("A = 10., B = 10., C = 10., D = 10., E = 10., F = 10.; ", 0), 0u) << before;

    std::vector<std::pair<std::string, std::string>> boxNames;
    std::string picture;
    ASSERT_TRUE(RunWithDialog(
        [&] { m_pFrame->RouteCommand(ID_WSP); },
        [&](OpenDialog& dialog) {
            // The ids rise in template order, F before D, unlike the letters.
            for (const auto& [nID, letter] :
                 {std::pair{IDC_A, "A"}, {IDC_B, "B"}, {IDC_C, "C"}, {IDC_D, "D"}, {IDC_E, "E"}, {IDC_F, "F"}})
                boxNames.emplace_back(letter, dialog.Edit(nID)->accessibleName().toStdString());
            for (QLabel* pLabel : dialog.Widget()->findChildren<QLabel*>())
                if (!pLabel->pixmap().isNull())
                    picture = pLabel->accessibleName().toStdString();
            dialog.TabTo(IDC_A);
            dialog.Type(QStringLiteral("2"));
            dialog.Press(Qt::Key_Return);
        }));
    for (const auto& [letter, name] : boxNames)
        EXPECT_EQ(name, letter) << "the box in the group box " << letter;
    EXPECT_EQ(picture, "F(x) = A·sin(x)/B + C·sin(ln(D·x)) − E/(F·x)");

    const std::string after = pPlot->text(QAccessible::Description).toStdString();
    EXPECT_EQ(after.rfind("A = 2., B = 10., ", 0), 0u) << after;
    m_pFrame->ShowWindow(SW_HIDE);
}

TEST_F(ScreenReaderTest, TheCoefficientsButtonIsNamedByItsPromptTheOthersByTheirToolTips)
{
    ASSERT_TRUE(LoadFrame());
    QToolBar* pBar = native::MainWindowOf(m_pFrame.get())->findChild<QToolBar*>();
    ASSERT_NE(pBar, nullptr);
    std::vector<std::string> names;
    for (QAction* pAction : pBar->actions()) {
        if (pAction->isSeparator())
            continue;
        QAccessibleInterface* pButton = QAccessible::queryAccessibleInterface(pBar->widgetForAction(pAction));
        ASSERT_NE(pButton, nullptr);
        names.push_back(pButton->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"New", "Open", "Save", "Cut", "Copy", "Paste", "Print",
                                               "Zadawanie wspólczynników przebiegu", "About"}));
}

// The description reads the samples' values, NaNs left out, in the dialog's text form.
TEST(PlotDescription, GivesTheCoefficientsAsTheDialogShowsThemAndTheRangeOfTheValues)
{
    const struct {
        double coef[6];
        const char* expected;
    } cases[] = {
        {{10, 10, 10, 10, 10, 10},
         "A = 10., B = 10., C = 10., D = 10., E = 10., F = 10.; F(x) from -11.09 to 10.989 for x from 1 to 1000"},
        // sin(x) alone: of 1000 whole radians, some come within a hundred-thousandth of both peaks.
        {{1, 1, 0, 1, 0, 1},
         "A = 1., B = 1., C = 0., D = 1., E = 0., F = 1.; F(x) from -0.99999 to 0.99999 for x from 1 to 1000"},
        // A negative D puts the logarithm's NaN into every value.
        {{10, 10, 10, -1, 10, 10},
         "A = 10., B = 10., C = 10., D = -1., E = 10., F = 10.; F(x) is not a number at any x from 1 to 1000"},
        {{0.012, 100000, 0, 1, 0, 1},
         "A = 1.2e-002, B = 1.e+005, C = 0., D = 1., E = 0., F = 1.; F(x) from -1.2e-007 to 1.2e-007 for x from 1 to "
         "1000"},
    };
    for (const auto& c : cases) {
        CWaveform waveform;
        waveform.SetCoefficients(c.coef[0], c.coef[1], c.coef[2], c.coef[3], c.coef[4], c.coef[5]);
        EXPECT_EQ(std::string(PlotAccessibleDescription(waveform).view()), c.expected);
    }
}

}  // namespace
