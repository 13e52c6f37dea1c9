// What the command line asks for (an optional file, or printing a file and ending), with
// switches starting with '-' because '/' starts absolute paths, and "--" ending them.
#pragma once

#include "CString.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing, CommandLineError };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument, without its leading '-' when bFlag says it had one, bLast for the final
    // one; the switch "-" (the argument "--") makes every later argument a plain one.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    // The one-line reason when m_nShellCommand is CommandLineError.
    const CString& GetError() const { return m_strError; }

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;

private:
    enum class Expect { Anything, PrintFile, PrintToFile, PrinterName };
    void Fail(const CString& strReason);

    void ParsePlain(const CString& strParam);
    void ParseSwitch(const CString& strSwitch);

    Expect m_expect = Expect::Anything;
    bool m_bSwitchesEnded = false;
    bool m_bFileGiven = false;
    CString m_strError;
};
