#pragma once
// Version Mk1 of the sniffer: any swipe across it kills it.

#include "enemies/sniffer/AbstractSniffer.h"

namespace game {

class SnifferMk1 : public AbstractSniffer {};

} // namespace game
