// The system and library headers that most sources need, compiled once. Sources still include what they use.
#pragma once

#include "platform/win32.h"

#include <diagrex_idl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
