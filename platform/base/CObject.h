// The root of the framework's classes: run-time class information and diagnostics.
#pragma once

#include "AfxTypes.h"
#include "CRuntimeClass.h"

class CArchive;
class CDumpContext;

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual CRuntimeClass* GetRuntimeClass() const;
    // TRUE when this object's class is pClass or derives from it.
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    virtual void Serialize(CArchive& ar);
    // Checks the object's invariants in debug builds; a broken one ends the program with a report.
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

protected:
    CObject() = default;
};
