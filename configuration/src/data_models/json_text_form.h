#pragma once
// How values read as "any" (strength, alternative names) turn into the texts the screens show, and the
// plain decimal form of numbers inside texts.

#include "configuration/src/json_read.h"

#include <QString>

// The shortest decimal text that reads back to the same value, with ".0" for whole values
// (500 gives "500.0", 99.99 gives "99.99").
QString decimalText(double value);

// A JSON value as text: a string as it stands, null as "null", numbers as decimalText (integers as
// digits), arrays as "[a, b]" and objects as "{k: v}" of their elements' text forms.
QString jsonTextForm(const Json& value);
