/*
 * Classifies a width; NaN fails the comparison and so gives desktop.
 */
#include "configuration/src/context_utils.h"

SrceenType::Value SrceenType::type(double width) { return width < 599 ? mobile : desktop; }
