// What the command line asks for: an optional file, or printing a file and ending.
// Switches start with '-' ('/' starts absolute paths); "--" ends the switches.
#pragma once

#include "platform/CString.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing, CommandLineError };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument; bFlag when it is a switch (given without its leading '-').
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    // The one-line reason when m_nShellCommand is CommandLineError.
    CString m_strError;

private:
    enum class Expect { Anything, PrintFile, PrintToFile, PrinterName };
    void Fail(const CString& strReason);

    Expect m_expect = Expect::Anything;
    CString m_strPendingSwitch;
};
