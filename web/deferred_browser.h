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
    void Attacher(Browser& navigateur) {
        cible_ = &navigateur;
        if (attente_) cible_->Navigate(*std::exchange(attente_, std::nullopt));
    }

    void Navigate(const std::string& adresse) override {
        if (cible_)
            cible_->Navigate(adresse);
        else
            attente_ = adresse;
    }
    void GoBack() override {
        if (cible_) cible_->GoBack();
    }
    void GoForward() override {
        if (cible_) cible_->GoForward();
    }
    void Refresh() override {
        if (cible_) cible_->Refresh();
    }
    void Stop() override {
        if (cible_)
            cible_->Stop();
        else
            attente_.reset();
    }
    bool Busy() override { return cible_ ? cible_->Busy() : attente_.has_value(); }
    std::string LocationName() override { return cible_ ? cible_->LocationName() : ""; }
    std::string LocationURL() override { return cible_ ? cible_->LocationURL() : ""; }

  private:
    Browser* cible_ = nullptr;
    std::optional<std::string> attente_;
};

}  // namespace velistra::web
