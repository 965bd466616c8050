/*
 * Passes a behaviour's routine calls to the current host's runner, naming the behaviour as owner
 * so that StopAllRoutines can find them; routines started by name are first looked up in the type
 * registry.
 */
#include "platform/scene/behaviour.h"

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/scene/arg.h"
#include "platform/routine/timed_routine.h"
#include "platform/scene/host.h"

namespace platform {

Host& Behaviour::host() const { return Host::Current(); }

RoutineHandle Behaviour::StartRoutine(TimedRoutine routine) {
  Host& h = host();
  // The runner will not resume a routine again in the frame given here.
  return h.routines().Start(*this, std::move(routine), h.time().time, h.time().frame);
}

RoutineHandle Behaviour::StartRoutine(const char* name) { return StartRoutine(name, Arg{}); }

RoutineHandle Behaviour::StartRoutine(const char* name, const Arg& arg) {
  const TypeInfo* type = TypeRegistry::Get().TypeOf(*this);
  const RoutineInfo* r = type ? type->FindRoutine(name) : nullptr;
  // An unknown name is not fatal: it logs a warning and returns an empty handle.
  if (!r) {
    Warning("no routine named " + std::string(name) + " on " + (type ? type->name : "an unregistered type"));
    return {};
  }
  return StartRoutine(r->start(r->owner->selfOfComponent(this), arg));
}

void Behaviour::StopRoutine(RoutineHandle handle) { host().routines().Stop(handle); }

void Behaviour::StopAllRoutines() { host().routines().StopAll(*this); }

}  // namespace platform
