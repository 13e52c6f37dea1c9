// The application object: per-user settings, the one document template, the command line and the About command.
#pragma once

#include "CWinApp.h"

class CSinelogApp : public CWinApp {
public:
    CSinelogApp();
    ~CSinelogApp() override;

    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};
