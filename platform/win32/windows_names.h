#pragma once
// Include right after <windows.h>: drops the generic-name macros that would rename qm::platform's
// functions (SendMessage would become SendMessageA). Code after it names the ANSI functions explicitly.

#undef SendMessage
#undef SetWindowText
#undef GetWindowText
#undef MessageBox
#undef AppendMenu
#undef LoadIcon
