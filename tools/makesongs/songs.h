#pragma once
// The demo songs, each of the project's own composition.

#include "smfwriter/smfwriter.h"

smf::Writer morningWalk();
smf::Writer harbourLights();
smf::Writer rainyWindow();
smf::Writer nightDrive();
smf::Writer countryFair();
