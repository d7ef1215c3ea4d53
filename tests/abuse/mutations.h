// Ways to damage stored data that have a fair chance of getting past the first check.
#pragma once

#include "abuse/fuzzing.h"

// Changes what looks like a field: a count, an id, an enumeration, a coordinate or a float. Now and then it cuts the
// data off, or drops, repeats or overwrites a stretch.
void MutateBytes(std::string& bytes, Dice& dice);

// Changes the value of an element or an attribute, or drops, repeats, empties, moves or nests an element.
void MutateXml(std::string& markup, Dice& dice);
