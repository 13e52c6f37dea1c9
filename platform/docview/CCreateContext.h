// What a frame needs to build its view: the view's class and the document it shows.
#pragma once

struct CRuntimeClass;
class CDocument;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;
};
