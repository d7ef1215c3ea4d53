// Resource numbers, shared by the resource scripts and the code.
#pragma once

#define IDS_DISPLAY_NAME 100

#define IDB_DIAGREX_TOOLBOX 101
#define IDB_PREVIEW_TOOLBAR 276
#define IDB_OVERVIEW_TOOLBOX 277

#define IDI_EXPAND_BOX 273
#define IDI_COLLAPSE_BOX 274

#define IDC_POINTER 104
#define IDC_ARROW_START 105
#define IDC_CANNOT_CREATE 106
#define IDC_ARROW_END 201
#define IDC_ARROW_CANNOT_CREATE 202
#define IDC_ROTATE 290

#define IDI_SECTION_EXPANDED 292
#define IDI_SECTION_COLLAPSED 293
