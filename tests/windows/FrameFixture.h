// A document with its main frame and view, built the way the document template builds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SinelogDoc.h"
#include "CCreateContext.h"
#include "Diagnostics.h"
#include "resource.h"
#include "MainFrm.h"
#include "SinelogView.h"

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxSetTraceHook([this](std::string_view text) { m_traces.emplace_back(text); });
        m_pDoc.reset(static_cast<CSinelogDoc*>(RUNTIME_CLASS(CSinelogDoc)->CreateObject()));
        m_pFrame.reset(static_cast<CMainFrame*>(RUNTIME_CLASS(CMainFrame)->CreateObject()));
        ASSERT_NE(m_pDoc, nullptr);
        ASSERT_NE(m_pFrame, nullptr);
    }
    void TearDown() override
    {
        m_pFrame.reset();
        m_pDoc.reset();
        AfxSetTraceHook({});
    }

    // Creates the frame window with its view, as the template does; FALSE when OnCreate failed.
    BOOL LoadFrame()
    {
        CCreateContext context{RUNTIME_CLASS(CSinelogView), m_pDoc.get()};
        return m_pFrame->LoadFrame(IDR_MAINFRAME, &context);
    }

    CSinelogView* View() const { return dynamic_cast<CSinelogView*>(m_pFrame->GetActiveView()); }

    std::unique_ptr<CSinelogDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::vector<std::string> m_traces;
};
