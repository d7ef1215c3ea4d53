// Resource numbers, shared by the resource scripts and the code.
#pragma once

#define IDS_DISPLAY_NAME 100

#define IDB_DIAGREX_TOOLBOX 101
#define IDB_OVERVIEW_TOOLBOX 277
