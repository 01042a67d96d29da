#pragma once
// The whole framework in one include, for the dialogs: applications, dialogs, windows, menus, painting,
// data exchange, message maps, the OEM step, resources and the Win32-valued constants. Declares nothing
// itself.

#include "framework/command_line_info.h"
#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/menu.h"
#include "framework/message_map.h"
#include "framework/oem_text.h"
#include "framework/paint_dc.h"
#include "framework/platform.h"
#include "framework/resources.h"
#include "framework/win_app.h"
#include "framework/win_constants.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "res/templates.h"
#include "res/window_styles.h"
