// The control ids of the program's dialog templates, named once: the templates, the
// windows, the tests and the benchmarks all say them by these names.
#pragma once

// MAINDLG, the main menu.
#define IDC_ACTIVE_VOICE 101
#define IDC_PASSIVE_VOICE 102
#define IDC_MENU_EXIT 103
#define IDC_ABOUT 104
#define IDC_LOGO 105
#define IDC_MENU_CLOSE 106
#define IDC_MENU_MINIMISE 107

// MENSDLG and PASSDLG, the tense windows: tense button t (0..11) is IDC_FIRST_TENSE + t,
// row p (0..6) has the label IDC_FIRST_ROW_LABEL + p and the picture IDC_FIRST_ROW_PICTURE + p.
#define IDC_TENSE_EXIT 500
#define IDC_SIMPLE_PRESENT 501
#define IDC_PRESENT_CONTINUOUS 502
#define IDC_PRESENT_PERFECT 503
#define IDC_PRESENT_PERFECT_CONTINUOUS 504
#define IDC_SIMPLE_PAST 505
#define IDC_PAST_CONTINUOUS 506
#define IDC_PAST_PERFECT 507
#define IDC_PAST_PERFECT_CONTINUOUS 508
#define IDC_SIMPLE_FUTURE 509
#define IDC_FUTURE_CONTINUOUS 510
#define IDC_FUTURE_PERFECT 511
#define IDC_FUTURE_PERFECT_CONTINUOUS 512
#define IDC_FIRST_TENSE IDC_SIMPLE_PRESENT
#define IDC_LAST_TENSE IDC_FUTURE_PERFECT_CONTINUOUS
#define IDC_FIRST_ROW_LABEL 601
#define IDC_LAST_ROW_LABEL 607
#define IDC_FIRST_ROW_PICTURE 701
#define IDC_LAST_ROW_PICTURE 707
// The close face: not 802, which is About's first picture, so that no name or test
// of one is taken for the other.
#define IDC_TENSE_CLOSE 520

// ABTDLG, the About window.
#define IDC_ABOUT_OK 800
#define IDC_ABOUT_NAME 801
#define IDC_ABOUT_FIRST_LINE 802
#define IDC_ABOUT_SECOND_LINE 803
