// Message maps: static tables of handlers, one per class, each chaining to its base's table,
// walked from the most derived class to the root so that the first matching entry wins.
#pragma once

#include "AfxTypes.h"

class CCmdTarget;
struct CREATESTRUCT;

#define afx_msg

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_COMMAND = 0x0111;

// Notification codes of a command: carry it out, or only ask whether someone handles it.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

using AFX_PMSG = void (CCmdTarget::*)();
using AFX_PMSG_CREATE = int (CCmdTarget::*)(CREATESTRUCT*);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND or WM_CREATE; 0 ends the table
    UINT nID;       // the command id of a WM_COMMAND entry
    AFX_PMSG pfnCommand;
    AFX_PMSG_CREATE pfnCreate;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const \
    { \
        return GetThisMessageMap(); \
    } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(id), static_cast<AFX_PMSG>(&ThisClass::memberFxn), nullptr},

#define ON_WM_CREATE() {WM_CREATE, 0, nullptr, static_cast<AFX_PMSG_CREATE>(&ThisClass::OnCreate)},

#define END_MESSAGE_MAP() \
    { \
        0, 0, nullptr, nullptr \
    } \
    } \
    ; \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
    return &messageMap; \
    }
