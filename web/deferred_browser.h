// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser of a window shown before its browser is made: the window's first frame does
// not wait for the browser to start. Until then it holds the last address asked for and
// counts as busy; the address opens as soon as the browser is there.
#include <optional>
#include <string>

#include "web/browser_ports.h"

namespace velistra::web {

class DeferredBrowser : public Browser {
  public:
    void attach(Browser& browser) {
        target_ = &browser;
        if (pending_) target_->Navigate(*std::exchange(pending_, std::nullopt));
    }

    void Navigate(const std::string& address) override {
        if (target_)
            target_->Navigate(address);
        else
            pending_ = address;
    }
    void GoBack() override {
        if (target_) target_->GoBack();
    }
    void GoForward() override {
        if (target_) target_->GoForward();
    }
    void Refresh() override {
        if (target_) target_->Refresh();
    }
    void Stop() override {
        if (target_)
            target_->Stop();
        else
            pending_.reset();
    }
    bool Busy() override { return target_ ? target_->Busy() : pending_.has_value(); }
    std::string LocationName() override { return target_ ? target_->LocationName() : ""; }
    std::string LocationURL() override { return target_ ? target_->LocationURL() : ""; }

  private:
    Browser* target_ = nullptr;
    std::optional<std::string> pending_;
};

}  // namespace velistra::web
