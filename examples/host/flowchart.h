#pragma once

#include "diagrex_idl.h"

// Fills an empty diagram with a small flowchart, and switches on what makes it pleasant to edit.
void BuildFlowchart(IDiagrex& diagram);
