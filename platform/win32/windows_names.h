#pragma once
// Include right after <windows.h>: drops the generic-name macros that would rename qm's functions
// (SendMessage would become SendMessageA, AnsiToOem CharToOemA). Code after it names the ANSI functions.

#undef SendMessage
#undef SetWindowText
#undef GetWindowText
#undef MessageBox
#undef AppendMenu
#undef LoadIcon
#undef AnsiToOem
