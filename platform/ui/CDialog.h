// A modal dialog whose window DoModal builds anew from its template resource each time, owned by
// the main window, until OK (after a successful exchange back) or Cancel ends it.
#pragma once

#include <memory>

#include "CWnd.h"

class CDataExchange;
struct CDialogState;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK or IDCANCEL as the dialog ended, or -1 when its window cannot be created
    // (then no exchange happens).
    virtual int DoModal();
    // Ends a running dialog; DoModal returns nResult.
    void EndDialog(int nResult);

    // Loads (FALSE) or saves and validates (TRUE); FALSE when a validation failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    UINT GetTemplateID() const { return m_nIDTemplate; }
    // The framework's live window side while DoModal runs, nullptr otherwise.
    CDialogState* GetDialogState() const { return m_pDialogState.get(); }

protected:
    // Loads the controls; TRUE lets the framework put the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // OK saves and validates, then ends with IDOK; a failed validation keeps the dialog open.
    virtual void OnOK();
    // Ends with IDCANCEL without any exchange.
    virtual void OnCancel();

private:
    void OnButton(int nID);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    std::unique_ptr<CDialogState> m_pDialogState;

    DECLARE_MESSAGE_MAP()
};
