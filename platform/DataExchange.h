// Data exchange and validation routines called from DoDataExchange.
#pragma once

class CDataExchange;
class CString;

// Loading puts value into control nIDC in full; saving stores the control's text into value.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Loading limits typing into the last exchanged edit box to nChars characters (a longer text
// already there stays and may only shrink). Saving refuses a value of more than nChars
// characters with the framework's message and fails the exchange.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
