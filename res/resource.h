// Resource and command ids of Sinelog: one header for the program and its resources.
#pragma once

#define IDR_MAINFRAME 128
#define IDR_SINELTYPE 129
#define IDB_EMBLEM 133
#define IDD_WSP 134
#define IDB_FORMULA 139
#define IDD_ABOUTBOX 100

#define IDC_A 1001
#define IDC_B 1002
#define IDC_C 1003
#define IDC_F 1004
#define IDC_E 1005
#define IDC_D 1006

#define ID_WSP 32771
