#include "app/core/DashboardModel.h"

#include "app/core/CountingPrompter.h"
#include "app/core/PromptedResetConfirmer.h"
#include "dashboard/GridCommandHooks.h"
#include "dashboard/OptionHooks.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <optional>
#include <utility>

namespace korv {

namespace {

// The reset questions as the program asks them: not at all while the confirmResets setting is
// off (the counters' own switch follows the settings pages, not a settings file read at
// start), else in a Yes/No box counted among the open modal boxes.
class SettingConfirmer : public ResetConfirmer {
public:
    SettingConfirmer(Prompter& prompter, std::function<bool()> enabled)
        : asker_(prompter), enabled_(std::move(enabled)) {}

    bool confirm(int32_t textId) override {
        if (enabled_ && !enabled_())
            return true;
        return asker_.confirm(textId);
    }

private:
    PromptedResetConfirmer asker_;
    std::function<bool()> enabled_;
};

// What the option commands ask of the program: the editors' settings pages, and telling the
// user that the system kept its clock.
class OptionsHost : public FieldOptions::Host {
public:
    OptionsHost(Prompter* prompter, std::function<void(int)> openPage)
        : prompter_(prompter), openPage_(std::move(openPage)) {}

    void openSettingsPage(int pageIndex) override {
        if (openPage_)
            openPage_(pageIndex);
    }
    void clockRefused() override {
        if (!prompter_)
            return;
        CountingPrompter(*prompter_).warn(StringCatalogue::text(str::ClockNotSetCaption),
                                          StringCatalogue::text(str::ClockNotSet));
    }

private:
    Prompter* prompter_;
    std::function<void(int)> openPage_;
};

FieldOptions::Sources optionSources(GPSInfo& record, const DashboardModel::EditingParts& parts) {
    FieldOptions::Sources s;
    s.gps = &record;
    s.routeMap = parts.routeMap;
    s.clock = parts.settableClock;
    s.picker = parts.chooser;
    s.sentenceFlags = parts.sentenceFlags;
    return s;
}

} // namespace

// The chain behind the counters' hooks: options, grid commands, buttons, then the view.
struct DashboardModel::Editing {
    Editing(GPSInfo& record, const EditingParts& parts, FieldHooks* viewHooks)
        : view(viewHooks), host(parts.prompter, parts.openSettingsPage),
          options(optionSources(record, parts), &host), buttons(parts.buttons, viewHooks),
          gridCommands(parts.grid, &buttons), optionHooks(options, &gridCommands) {
        if (parts.prompter)
            confirmer.emplace(*parts.prompter, parts.confirmResets);
    }

    FieldHooks* view;
    OptionsHost host;
    FieldOptions options;
    ButtonActions buttons;
    GridCommandHooks gridCommands;
    OptionHooks optionHooks;
    std::optional<SettingConfirmer> confirmer;
};

DashboardModel::DashboardModel(std::size_t fieldCount, GPSInfo& record, const DeviceClock& clock,
                               Language language)
    : pool_(fieldCount, meanings_, defaults_), formatter_(clock, language), display_(formatter_),
      counters_(pool_, record, arming_, &display_), commands_(counters_),
      hooks_(counters_, commands_), schedule_(counters_), loopDashboard_(counters_, schedule_) {
    pool_.setHooks(&hooks_);
}

DashboardModel::~DashboardModel() {
    commands_.setConfirmer(nullptr);
    commands_.setChooser(nullptr);
    if (editing_)
        hooks_.setNext(editing_->view);
}

void DashboardModel::wireEditing(const EditingParts& parts) {
    // The view stays at the end: whatever followed the counters' hooks, or the old chain.
    FieldHooks* view = editing_ ? editing_->view : &hooks_.next();
    hooks_.setNext(view);
    commands_.setConfirmer(nullptr);
    editing_ = std::make_unique<Editing>(record(), parts, view);
    commands_.setConfirmer(editing_->confirmer ? &*editing_->confirmer : nullptr);
    commands_.setChooser(parts.chooser);
    hooks_.setNext(&editing_->optionHooks);
}

const FieldOptions* DashboardModel::options() const { return editing_ ? &editing_->options : nullptr; }

void DashboardModel::setViewHooks(FieldHooks* view) {
    if (!editing_) {
        hooks_.setNext(view);
        return;
    }
    editing_->view = view;
    editing_->buttons.setNext(view);
}

} // namespace korv
