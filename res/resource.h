#pragma once
// The resource numbers of Quillmark: dialogs, strings, the icon and every control of the main dialog.
// Plain #defines, so that a resource compiler can read this file too; it defines no resource itself.

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDM_ABOUTBOX 0x0010  // system-menu command of the About entry
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101  // "&About Quillmark..."
#define IDD_FORMATTER_DIALOG 102
#define IDR_MAINFRAME 128  // the program icon

// Push buttons.
#define IDC_PASTE 1000
#define IDC_COPY 1007
#define IDC_CUT 1010
#define IDC_CLEAR 1011
#define IDC_QUICK 1030

// The hidden multi-line edit through which the clipboard is read and written.
#define IDC_CLIPBOARD 1001

// Field edits and the race list.
#define IDC_PROVINCE 1009
#define IDC_RACE 1013
#define IDC_LAND 1014
#define IDC_LEADER 1015
#define IDC_NETWORTH 1016
#define IDC_DATE 1017
#define IDC_SOLDIERS 1018
#define IDC_OFFENSIVE 1019
#define IDC_DEFENSIVE 1020
#define IDC_ELITES 1021
#define IDC_THIEVES 1022
#define IDC_WIZARDS 1023
#define IDC_BOATS 1024
#define IDC_MONEY 1025
#define IDC_PEASANTS 1026
#define IDC_EMPLOYED 1027
#define IDC_RUNES 1028
#define IDC_FOOD 1029

// Statistics value labels.
#define IDC_DEFPOINTS 1031
#define IDC_DEFACRE 1032
#define IDC_OFFPOINTS 1033
#define IDC_THIEFACRE 1034
#define IDC_NWACRE 1038
#define IDC_WIZACRE 1039
#define IDC_MILCOST 1040

// Check boxes that choose the lines of a copied summary.
#define IDC_CHECK_LEADER 1041
#define IDC_CHECK_DATE 1042
#define IDC_CHECK_SOLDIERS 1043
#define IDC_CHECK_OFFENSIVE 1044
#define IDC_CHECK_DEFENSIVE 1045
#define IDC_CHECK_ELITES 1046
#define IDC_CHECK_THIEVES 1047
#define IDC_CHECK_BOATS 1048
#define IDC_CHECK_WIZARDS 1049
#define IDC_CHECK_NWACRE 1050
#define IDC_CHECK_WIZACRE 1051
#define IDC_CHECK_MILCOST 1052
#define IDC_CHECK_PROVINCE 1053
#define IDC_CHECK_RACE 1054
#define IDC_CHECK_LAND 1055
#define IDC_CHECK_NETWORTH 1056
#define IDC_CHECK_MONEY 1057
#define IDC_CHECK_PEASANTS 1058
#define IDC_CHECK_EMPLOYED 1059
#define IDC_CHECK_RUNES 1060
#define IDC_CHECK_FOOD 1061
#define IDC_CHECK_DEFPOINTS 1062
#define IDC_CHECK_DEFACRE 1063
#define IDC_CHECK_OFFPOINTS 1064
#define IDC_CHECK_THIEFACRE 1065
