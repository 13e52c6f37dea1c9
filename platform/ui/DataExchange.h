// Data exchange and validation routines called from DoDataExchange.
#pragma once

class CDataExchange;
class CString;

// Loading puts value into control nIDC in full; saving stores the control's text into value.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Loading limits typing into the last exchanged edit box to nChars characters (a longer text
// already there may only shrink); saving refuses a longer value with the framework's message.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
