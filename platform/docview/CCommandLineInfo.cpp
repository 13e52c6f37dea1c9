/*
 * Parses arguments one at a time as a small state machine: m_expect remembers what a switch still
 * needs, so the next argument is taken as its value. ParseParam sends an argument to ParseSwitch
 * or ParsePlain, and after the last one reports a value still owed. The first error wins, and
 * later arguments do not replace it.
 */
#include "CCommandLineInfo.h"

void CCommandLineInfo::Fail(const CString& strReason)
{
    if (m_nShellCommand == CommandLineError)
        return;
    m_nShellCommand = CommandLineError;
    m_strError = strReason;
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString strParam(pszParam ? pszParam : "");
    // After -p or -pt the next argument is a value even with a dash, so "-p -x" prints the file
    // "-x"; "--" is still taken as the end of switches.
    if (bFlag && !m_bSwitchesEnded && strParam == "-")
        m_bSwitchesEnded = true;
    else if (bFlag && !m_bSwitchesEnded && m_expect == Expect::Anything)
        ParseSwitch(strParam);
    else
        ParsePlain(bFlag ? "-" + strParam : strParam);

    if (bLast && m_expect != Expect::Anything) {
        const char* pszSwitch = m_expect == Expect::PrintFile ? "-p" : "-pt";
        const char* pszWhat = m_expect == Expect::PrinterName ? "a printer name" : "a file name";
        CString strReason;
        strReason.Format("option '%s' needs %s", pszSwitch, pszWhat);
        Fail(strReason);
    }
}

void CCommandLineInfo::ParseSwitch(const CString& strSwitch)
{
    if (strSwitch == "p") {
        m_expect = Expect::PrintFile;
    } else if (strSwitch == "pt") {
        m_expect = Expect::PrintToFile;
    } else {
        CString strReason;
        strReason.Format("unknown option '-%s'", static_cast<LPCTSTR>(strSwitch));
        Fail(strReason);
    }
}

void CCommandLineInfo::ParsePlain(const CString& strParam)
{
    // A second file is an error, but the state still moves on, so in "a -pt b c" the c is taken as
    // the printer and not reported as another stray.
    if (m_bFileGiven && (m_expect == Expect::PrintFile || m_expect == Expect::PrintToFile)) {
        CString strReason;
        strReason.Format("unexpected argument '%s'", static_cast<LPCTSTR>(strParam));
        Fail(strReason);
        m_expect = m_expect == Expect::PrintFile ? Expect::Anything : Expect::PrinterName;
        return;
    }
    switch (m_expect) {
    case Expect::PrintFile:
        m_nShellCommand = m_nShellCommand == CommandLineError ? CommandLineError : FilePrint;
        m_strFileName = strParam;
        m_bFileGiven = true;
        m_expect = Expect::Anything;
        return;
    case Expect::PrintToFile:
        m_strFileName = strParam;
        m_bFileGiven = true;
        m_expect = Expect::PrinterName;
        return;
    case Expect::PrinterName:
        m_nShellCommand = m_nShellCommand == CommandLineError ? CommandLineError : FilePrintTo;
        m_strPrinterName = strParam;
        m_expect = Expect::Anything;
        return;
    case Expect::Anything:
        break;
    }
    if (m_bFileGiven) {
        CString strReason;
        strReason.Format("unexpected argument '%s'", static_cast<LPCTSTR>(strParam));
        Fail(strReason);
        return;
    }
    m_bFileGiven = true;
    m_strFileName = strParam;
    // Only a plain start becomes an open; an earlier error stays.
    if (m_nShellCommand == FileNew)
        m_nShellCommand = FileOpen;
}
