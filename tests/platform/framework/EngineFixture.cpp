/*
 * Holds the PF_DEFINE_CLASS lines for the routine classes of the fixture header.
 */
#include "tests/platform/framework/EngineFixture.h"

PF_DEFINE_CLASS(tc::test::ProbeRoutine)
PF_DEFINE_CLASS(tc::test::ChildProbeRoutine)
PF_DEFINE_CLASS(tc::test::OtherRoutine)
