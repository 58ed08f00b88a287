#!/usr/bin/env python3
"""Writes the settings window template (content/templates/Prefab/UI/SettingsWindow.json), which
the title and the pause panel place as an instance.

The window is a dimmed backdrop, then a framed panel that pops open (Window), with the music and
effects sliders, the sound and vibration switches of the records, and one row per desktop switch
(fullscreen, pause in background, reduced motion, language). The panel is 780 UI units tall so it
fits the widest screen the game keeps to (3 : 4, 853 units tall). Ids of the template: `panel`
(the UIPanel the open and close buttons name), `window` (the SettingsWindow). Run from the
repository root after changing the numbers here; the output is committed.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "content", "templates", "Prefab", "UI")

WIDTH = 560
HEIGHT = 780
DEPTH = 20  # over the pause panel (10, 11)
TEXT = "#5a3a1a"
ROW_LABEL_X = -WIDTH // 2 + 40
SWITCH_X = 160


def label(name, text, pos, size=34, width=300, align="Left", color=TEXT, lid=None, outline=None, depth=3):
    comp = {"type": "UILabel", "text": text, "fontSize": size, "width": width, "height": size + 18,
            "depth": depth, "alignment": align, "color": color}
    if outline:
        comp.update({"effectStyle": "Outline", "effectColor": outline, "effectDistance": [3, 3]})
    if lid:
        comp["id"] = lid
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [comp]}


def button(name, sprite, pos, size, extra, oid=None, children=None, sliced=False):
    sprite_comp = {"type": "UISprite", "spriteName": sprite, "width": size[0], "height": size[1], "depth": 4}
    if sliced:
        sprite_comp.update({"spriteType": "Sliced", "border": [56, 56, 56, 56]})
    obj = {"name": name, "position": [pos[0], pos[1], 0],
           "components": [sprite_comp, {"type": "UIBoxCollider", "autoResize": True}, {"type": "UIButton"}] + extra}
    if oid:
        obj["id"] = oid
    if children:
        obj["children"] = children
    return obj


def slider(name, key, title, y):
    """A 0-100 % slider: caption and value above the track."""
    return {
        "name": name, "position": [0, y, 0],
        "components": [{"type": "ValueSlider", "id": key, "Title": title, "Min": 0, "Max": 100, "Decimal": 0,
                        "LblTitle": key + "Title", "LblValue": key + "Value", "Slider": key + "Slider"}],
        "children": [
            label("Title", title, (-60, 34), lid=key + "Title", width=360),
            label("Value", "100", (180, 34), width=120, align="Right", lid=key + "Value"),
            {"name": "Track", "components": [
                {"type": "UISprite", "spriteName": "SliderTrack", "spriteType": "Sliced", "border": [12, 12, 12, 12],
                 "width": 440, "height": 28, "depth": 3},
                {"type": "UIBoxCollider", "autoResize": True},
                {"type": "UISlider", "id": key + "Slider", "value": 1, "foregroundWidget": key + "Fill",
                 "thumb": key + "Thumb", "onChange": [{"target": key, "method": "OnSliderChange"}]}],
             "position": [0, -14, 0],
             "children": [
                 {"name": "Fill", "components": [
                     {"type": "UISprite", "id": key + "Fill", "spriteName": "SliderTrack", "spriteType": "Sliced",
                      "border": [12, 12, 12, 12], "width": 440, "height": 28, "depth": 4, "color": "#ff9a2e"}]},
                 {"name": "Thumb", "id": key + "Thumb", "components": [
                     {"type": "UISprite", "spriteName": "SliderThumb", "width": 52, "height": 52, "depth": 5}]},
             ]},
        ]}


def switch_row(name, caption, key, y):
    """A caption on the left and a wide button on the right whose label shows the value."""
    return [
        label(name + "Label", caption, (ROW_LABEL_X + 150, y), width=300),
        button(name + "Button", "ButtonWide", (SWITCH_X, y), (180, 64), [{"type": "UIButtonAssistant"}],
               oid=key, sliced=True,
               children=[label("Value", "Off", (0, 2), size=30, width=160, align="Center", color="#ffffff",
                               lid=key + "Value", outline="#2b2b2b", depth=6)]),
    ]


def pair(name, on_sprite, off_sprite, on_id, off_id, assistant, flag, x, y):
    """The records' two-button switch: exactly the button that changes the setting shows."""
    def one(oid, sprite, other, value):
        return button(oid[0].upper() + oid[1:], sprite, (x, y), (110, 110),
                      [{"type": assistant, "_anotherButton": other, flag: value}], oid=oid)
    first_value = True if assistant == "SoundButtonAssistant" else False
    return [one(on_id, on_sprite, off_id, first_value), one(off_id, off_sprite, on_id, not first_value)]


def main():
    top = HEIGHT // 2
    frame_children = [
        {"name": "Window", "components": [
            {"type": "UISprite", "spriteName": "Panel", "width": WIDTH, "height": HEIGHT, "depth": 1,
             "spriteType": "Sliced", "border": [48, 48, 48, 48]}]},
        label("Caption", "SETTINGS", (0, top - 60), size=48, width=400, align="Center", color="#ff9a2e",
              outline="#5a3a1a", depth=2),
        button("SettingsCloseButton", "ButtonClose", (WIDTH // 2 - 30, top - 30), (90, 90),
               [{"type": "SettingsButtonAssistant", "SettingsPanel": "panel", "isOpen": False}]),
        slider("MusicSlider", "musicVolume", "Music", top - 150),
        slider("EffectsSlider", "effectsVolume", "Effects", top - 250),
        label("SoundLabel", "Sound", (-WIDTH // 4 - 10, top - 340), width=200, align="Center"),
        label("VibrationLabel", "Vibration", (WIDTH // 4 + 10, top - 340), width=200, align="Center"),
    ]
    frame_children += pair("Sound", "ButtonSoundOn", "ButtonSoundOff", "soundOnButton", "soundOffButton",
                           "SoundButtonAssistant", "_isMuteButton", -WIDTH // 4 - 10, top - 420)
    frame_children += pair("Vibration", "ButtonVibrationOn", "ButtonVibrationOff", "vibrationOnButton",
                           "vibrationOffButton", "HapticButtonAssistant", "_isOn", WIDTH // 4 + 10, top - 420)
    for i, (name, caption, key) in enumerate([("Fullscreen", "Fullscreen", "fullscreen"),
                                              ("FocusPause", "Pause in background", "pauseOnFocusLoss"),
                                              ("ReducedMotion", "Reduced motion", "reducedMotion"),
                                              ("Language", "Language", "language")]):
        frame_children += switch_row(name, caption, key, top - 510 - 70 * i)
    doc = {"object": {
        "name": "SettingsPanel", "id": "root", "active": False,
        "components": [
            {"type": "UIPanel", "id": "panel", "depth": DEPTH},
            {"type": "SettingsWindow", "id": "window",
             "_musicVolume": "musicVolume", "_effectsVolume": "effectsVolume",
             "_fullscreen": "fullscreen", "_fullscreenValue": "fullscreenValue",
             "_pauseOnFocusLoss": "pauseOnFocusLoss", "_pauseOnFocusLossValue": "pauseOnFocusLossValue",
             "_reducedMotion": "reducedMotion", "_reducedMotionValue": "reducedMotionValue",
             "_language": "language", "_languageValue": "languageValue"}],
        "children": [
            {"name": "Dim", "components": [
                {"type": "UISprite", "spriteName": "PanelDim", "width": 640, "height": 1600, "depth": 0,
                 "color": "#000000b0"},
                {"type": "UIBoxCollider", "autoResize": True}]},
            {"name": "Frame", "components": [
                {"type": "UIPanel", "depth": DEPTH + 1, "alpha": 0},
                {"type": "Window", "_openOnEnable": True, "_hideOnClosed": "root"}],
             "children": frame_children},
        ]}}
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "SettingsWindow.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
