/*
 * Joins the names with one blank, kept even if either is empty.
 */
#include "app_ui/src/sreens/staff_ui/staff_texts.h"

QString staffFullName(const Staff& member) { return member.firstName + QLatin1Char(' ') + member.lastName; }
