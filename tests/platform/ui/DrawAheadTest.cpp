// A view that allows it gets its first picture drawn on another thread while its window is shown:
// at the size the layout gave, used by the first paint, waited for by any command, and dropped
// when the document changes before the paint.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "AfxRes.h"
#include "CCreateContext.h"
#include "CDC.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CRect.h"
#include "CView.h"
#include "TestFrame.h"
#include "TestResources.h"
#include "WaitUntil.h"
#include "WidgetOf.h"

namespace {

// Holds the drawing thread inside OnDraw until the test lets it go.
class Gate {
public:
    void Close()
    {
        const std::lock_guard lock(m_mutex);
        m_bOpen = false;
    }
    void Open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_bOpen = true;
        }
        m_changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_bOpen; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bOpen = true;
};

// What the drawings saw, written by whichever thread drew.
struct DrawLog {
    std::atomic<int> draws{0};
    std::atomic<int> offThreadDraws{0};
    std::atomic<bool> drawing{false};
    std::atomic<COLORREF> lastColour{0};
    std::atomic<bool> viewDestroyed{false};
    std::atomic<bool> drawnAfterViewDestroyed{false};
    std::mutex mutex;
    CRect firstRect;
};

Gate g_gate;
DrawLog* g_pLog = nullptr;
bool g_bAllowAhead = true;

// The whole client area in the document's colour.
class CColourDoc : public CDocument {
public:
    COLORREF m_crColour = RGB(0, 0, 255);
    bool m_bDrawingSeenByCommand = false;
    // Whether the program's code found the picture being drawn, once any of it has run.
    std::optional<bool> m_drawingSeen;
    afx_msg void OnGo()
    {
        m_bDrawingSeenByCommand = g_pLog->drawing.load();
        m_drawingSeen = m_bDrawingSeenByCommand;
        m_crColour = RGB(0, 255, 0);
        UpdateAllViews(nullptr);
    }
    // Asked when the frame is closed; keeps it open.
    BOOL SaveModified() override
    {
        m_drawingSeen = g_pLog->drawing.load();
        return FALSE;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourDoc, CDocument)
    ON_COMMAND(testres::ID_TEST_GO, OnGo)
END_MESSAGE_MAP()

class CColourView : public CView {
    DECLARE_DYNCREATE(CColourView)
public:
    ~CColourView() override
    {
        if (g_pLog)
            g_pLog->viewDestroyed = true;
    }
    BOOL CanDrawOnAnyThread() const override { return g_bAllowAhead ? TRUE : FALSE; }
    void OnDraw(CDC* pDC) override
    {
        g_pLog->drawing = true;
        CRect rect;
        GetClientRect(rect);
        if (g_pLog->draws.fetch_add(1) == 0) {
            const std::lock_guard lock(g_pLog->mutex);
            g_pLog->firstRect = rect;
        }
        if (QThread::currentThread() != qApp->thread())
            ++g_pLog->offThreadDraws;
        g_gate.Pass();
        if (g_pLog->viewDestroyed.load())
            g_pLog->drawnAfterViewDestroyed = true;
        const COLORREF crColour = static_cast<CColourDoc*>(GetDocument())->m_crColour;
        pDC->FillSolidRect(rect, crColour);
        g_pLog->lastColour = crColour;
        g_pLog->drawing = false;
    }
};

IMPLEMENT_DYNCREATE(CColourView, CView)

// Counts the paints a widget gets, from the window system and from grabs alike.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(pWatched, pEvent);
    }
};

class DrawAhead : public testing::Test {
protected:
    void SetUp() override
    {
        g_pLog = &m_log;
        g_bAllowAhead = true;
        g_gate.Open();
    }
    void TearDown() override
    {
        g_gate.Open();
        if (m_pFrame)
            m_pFrame->DestroyView();
        m_pFrame.reset();
        g_pLog = nullptr;
    }

    // The frame built and laid out at its first size, not yet shown.
    void Build()
    {
        m_pFrame = std::make_unique<CFrameWnd>();
        CCreateContext context{RUNTIME_CLASS(CColourView), &m_doc};
        ASSERT_TRUE(m_pFrame->LoadFrame(testres::IDR_TESTFRAME, &context));
        // Well inside the offscreen screen, so that showing the window does not change its size.
        QWidget* pWindow = native::WidgetOf(m_pFrame.get());
        pWindow->resize(640, 480);
        pWindow->layout()->activate();
        ViewWidget()->installEventFilter(&m_paints);
    }
    QWidget* ViewWidget() const { return native::WidgetOf(m_pFrame->GetActiveView()); }
    QColor ShownColour() const
    {
        const QImage shot = ViewWidget()->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }

    // Builds and shows the window, and takes a way into the program's code while its first
    // picture is held being drawn; the drawing is let go only once the way is taken, so one that
    // did not wait would find the picture still being drawn.
    void EnterWhileDrawing(const std::function<void()>& enter);

    DrawLog m_log;
    PaintCounter m_paints;
    CColourDoc m_doc;
    std::unique_ptr<CFrameWnd> m_pFrame;
};

TEST_F(DrawAhead, TheFirstPictureIsDrawnOnAnotherThreadAtTheLaidOutSizeAndPainted)
{
    Build();
    const QSize laidOut = ViewWidget()->size();
    m_pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native::WidgetOf(m_pFrame.get())));
    ASSERT_TRUE(WaitUntil([&] { return m_log.draws.load() >= 1; }));
    EXPECT_EQ(m_log.offThreadDraws.load(), 1);
    {
        const std::lock_guard lock(m_log.mutex);
        EXPECT_EQ(m_log.firstRect, CRect(0, 0, laidOut.width(), laidOut.height()))
            << "GetClientRect on the drawing thread gives the size the picture is drawn for";
    }
    EXPECT_EQ(ShownColour(), QColor(0, 0, 255));
    EXPECT_EQ(ShownColour(), QColor(0, 0, 255));
    EXPECT_EQ(m_log.offThreadDraws.load(), 1) << "later paints draw on the window's own thread";
    EXPECT_EQ(m_log.draws.load() - m_log.offThreadDraws.load(), m_paints.count - 1)
        << "one paint, the first, shows the picture drawn ahead";
}

TEST_F(DrawAhead, AViewThatDoesNotAllowItIsDrawnOnlyOnTheWindowsThread)
{
    g_bAllowAhead = false;
    Build();
    m_pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native::WidgetOf(m_pFrame.get())));
    EXPECT_EQ(ShownColour(), QColor(0, 0, 255));
    EXPECT_GE(m_log.draws.load(), 1);
    EXPECT_EQ(m_log.offThreadDraws.load(), 0);
}

TEST_F(DrawAhead, AWindowHiddenAndShownAgainHasItsPictureDrawnAheadAgain)
{
    Build();
    QWidget* pWindow = native::WidgetOf(m_pFrame.get());
    m_pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow));
    ASSERT_TRUE(WaitUntil([&] { return m_paints.count >= 1; }));
    m_pFrame->ShowWindow(SW_HIDE);
    m_doc.m_crColour = RGB(255, 0, 0);
    m_pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow));
    EXPECT_TRUE(WaitUntil([&] { return m_log.offThreadDraws.load() == 2; }));
    EXPECT_EQ(ShownColour(), QColor(255, 0, 0));
}

// Waited for without handling events: a paint meanwhile would wait for a held drawing.
bool SpinUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::yield();
    }
    return true;
}

void DrawAhead::EnterWhileDrawing(const std::function<void()>& enter)
{
    Build();
    g_gate.Close();
    m_pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(SpinUntil([&] { return m_log.drawing.load(); }, std::chrono::seconds(5)))
        << "the picture is being drawn";
    std::atomic<bool> entering{false};
    std::thread opener([&] {
        while (!entering.load())
            std::this_thread::yield();
        g_gate.Open();
    });
    entering = true;
    enter();
    opener.join();
}

TEST_F(DrawAhead, ClosingTheViewWaitsForThePictureWhileTheViewIsWhole)
{
    Build();
    g_gate.Close();
    m_pFrame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(SpinUntil([&] { return m_log.drawing.load(); }, std::chrono::seconds(5)));
    // The drawing is let go once the view has begun to go, or after a while if it waits as it should.
    std::thread opener([&] {
        SpinUntil([&] { return m_log.viewDestroyed.load(); }, std::chrono::milliseconds(200));
        g_gate.Open();
    });
    m_pFrame->DestroyView();
    opener.join();
    EXPECT_TRUE(m_log.viewDestroyed.load());
    EXPECT_FALSE(m_log.drawnAfterViewDestroyed.load()) << "OnDraw ran on a view being destroyed";
}

TEST_F(DrawAhead, ACommandWaitsForThePictureAndAChangedDocumentIsDrawnAgain)
{
    ASSERT_NO_FATAL_FAILURE(EnterWhileDrawing([&] { m_pFrame->RouteCommand(testres::ID_TEST_GO); }));
    EXPECT_FALSE(m_doc.m_bDrawingSeenByCommand) << "the command ran while the picture was drawn";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(native::WidgetOf(m_pFrame.get())));
    // The first paint draws the changed document itself rather than show the picture of the old.
    EXPECT_TRUE(WaitUntil([&] { return m_log.draws.load() >= 2 && m_log.lastColour.load() == RGB(0, 255, 0); }));
    EXPECT_EQ(ShownColour(), QColor(0, 255, 0));
}

// Each way into the program's code while the first picture is being drawn on another thread.
struct Route {
    const char* name;
    std::function<void(CFrameWnd&)> enter;
};

void PrintTo(const Route& route, std::ostream* pOut)
{
    *pOut << route.name;
}

class DrawAheadRoute : public DrawAhead, public testing::WithParamInterface<Route> {};

TEST_P(DrawAheadRoute, WaitsForThePictureBeforeTheProgramsCodeRuns)
{
    ASSERT_NO_FATAL_FAILURE(EnterWhileDrawing([&] { GetParam().enter(*m_pFrame); }));
    ASSERT_TRUE(m_doc.m_drawingSeen.has_value()) << "the program's code did not run";
    EXPECT_FALSE(*m_doc.m_drawingSeen) << "the program's code ran while the picture was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    AnyRoute, DrawAheadRoute,
    testing::Values(Route{"RoutedCommand", [](CFrameWnd& frame) { frame.RouteCommand(testres::ID_TEST_GO); }},
                    Route{"CommandSentToTheFrame",
                          [](CFrameWnd& frame) { frame.SendMessage(WM_COMMAND, testres::ID_TEST_GO, 0); }},
                    Route{"CommandSentToTheView",
                          [](CFrameWnd& frame) {
                              frame.GetActiveView()->SendMessage(WM_COMMAND, testres::ID_TEST_GO, 0);
                          }},
                    Route{"Closing", [](CFrameWnd& frame) { frame.SendMessage(WM_CLOSE, 0, 0); }}),
    [](const testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

}  // namespace
