// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser component with Qt WebEngine, and the game's own pages that it serves offline.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <functional>

#include "web/browser_ports.h"

class QWebEngineProfile;

namespace velistra::web {

// Registers the scheme of the game's own pages: before the application object exists.
void registerHomeScheme();

// The page is drawn through a texture. Said of its window before the window is shown, it
// spares Qt from making the window again, flashing, once the page comes.
void primeForTextures(QWidget& window);

// Serves the pages bundled under :/web/pages, "/" being the home page.
class HomePages : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

class WebEngineBrowser : public QObject, public Browser {
  public:
    explicit WebEngineBrowser(QObject* parent = nullptr);
    ~WebEngineBrowser() override;

    QWebEngineView* view() const { return view_; }  // to be placed in the window

    // The page's zoom: 1 for its own size.
    void setZoom(double factor);

    std::function<void()> downloadComplete;
    std::function<void()> navigateComplete;

    void Navigate(const std::string& adresse) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    bool Busy() override { return requested_ || loading_; }
    std::string LocationName() override;
    std::string LocationURL() override;

  private:
    QWebEngineProfile* profile_;  // off the record: nothing is written to disk
    void requested();             // a load was asked for: busy from now on, as the caller expects
    void dropPrimes();

    QPointer<QWebEngineView> view_;  // owned by the window once placed in it
    QTimer unanswered_;              // a request the browser never starts
    bool requested_ = false;         // asked for, not started yet
    bool loading_ = false;
};

// Stands in for the browser when it cannot run: opens nothing, never busy.
class NoBrowser : public Browser {
  public:
    void Navigate(const std::string&) override {}
    void GoBack() override {}
    void GoForward() override {}
    void Refresh() override {}
    void Stop() override {}
    bool Busy() override { return false; }
    std::string LocationName() override { return "Navigateur indisponible"; }
    std::string LocationURL() override { return {}; }
};

// Why the browser cannot run here, in French; empty when it can. Chromium refuses to run
// as root with its sandbox, and the product never turns the sandbox off by itself.
QString browserUnavailableReason();

}  // namespace velistra::web
