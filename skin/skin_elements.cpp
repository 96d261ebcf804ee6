/*
 * Settles an element's frame count after the load by its FrameRule: the value read, a fixed count,
 * one derived from Style or Frame, or the section's FrameCount key.
 */
#include "skin/skin_elements.h"


namespace qm {

int FrameAfterLoad(const FrameRule& rule, std::string_view section, const SkinObjectFields& read,
                   const TQuickIni& ini) {
    switch (rule.kind) {
    case FrameRule::kAsRead: return read.Frame;
    case FrameRule::kFixed: return rule.frames;
    case FrameRule::kStyleOneElseTwo: return read.Style != 0 ? 1 : 2;
    case FrameRule::kZeroMeansFive: return read.Frame == 0 ? 5 : read.Frame;
    case FrameRule::kSectionKey: return ini.ReadInteger(section, "FrameCount", rule.frames);
    }
    return read.Frame;
}

} // namespace qm
