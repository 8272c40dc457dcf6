// The option command, the comment and the version over the configuring commands' targets.
#include "ConfigCommands.h"
#include "SetCommand.h"

namespace tavik {

bool configSet(ConfigCall& call) {
    ConfigTargets& t = call.targets;
    OptionTargets options{t.options, t.documentOptions, t.highlightSuspended, t.message};
    return setCommand(options, call.argument);
}

bool configComment(ConfigCall&) {
    return true;
}

bool configVersion(ConfigCall& call) {
    call.targets.message.assign(call.targets.versionText);
    return true;
}

} // namespace tavik
