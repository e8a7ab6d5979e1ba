#pragma once
#include "missiles/BaseExplosion.h"
