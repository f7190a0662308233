/*
 * Defines the base constructor, which passes the parent to QObject, and the destructor.
 */
#include "platform/notifier.h"

NotifierBase::NotifierBase(QObject* parent) : QObject(parent) {}

NotifierBase::~NotifierBase() = default;
