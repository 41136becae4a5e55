#pragma once

#include <QObject>
#include <QUrl>
#include <QtPlugin>

#include <functional>

// The media half of a sound. It lives in a module of its own, loaded with the
// first sound, so the multimedia libraries are not loaded before the first
// screen. Plain interfaces: the module sees nothing of the application.
//
// A player is kept between sounds: building its pipeline costs far more than
// changing what it plays, so one player plays many sounds, one after another.
class SoundPlayer {
public:
    struct Events {
        std::function<void()> loaded;              // ready to play
        std::function<void()> ended;               // played to its end
        std::function<void()> invalid;             // cannot be read
        std::function<void()> error;               // the player's error, at any time
        std::function<void()> stopped;             // playback stopped, at its end or not
        std::function<void(qint64)> lengthChanged; // in ms
    };

    virtual ~SoundPlayer() = default;
    // The listeners of the sound it plays next; empty ones hear nothing.
    virtual void setEvents(Events events) = 0;
    // Starts loading; the events follow on later turns of the event loop,
    // also when it holds that very file already.
    virtual void load(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual qint64 duration() const = 0; // ms; 0 when not known
    virtual qint64 position() const = 0;
    // Stops playing and keeps the pipeline for the next sound; no event follows.
    virtual void stop() = 0;
    // Takes the pipeline down; no event follows.
    virtual void halt() = 0;
    // The object to parent and delete it by.
    virtual QObject *object() = 0;
};

class SoundPlayerFactory {
public:
    virtual ~SoundPlayerFactory() = default;
    // A player that is a child of parent and goes with it.
    virtual SoundPlayer *create(QObject *parent, SoundPlayer::Events events) = 0;
};

#define SoundPlayerFactory_iid "org.tolvinar.SoundPlayerFactory/2"
Q_DECLARE_INTERFACE(SoundPlayerFactory, SoundPlayerFactory_iid)
