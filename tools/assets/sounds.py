#!/usr/bin/python3
"""Synthesises the game's four sounds with sox and encodes them with lame.

  button.mp3        soft click of every button
  right_answer.mp3  bright rising chime
  wrong_answer.mp3  gentle low buzz
  main_menu.mp3     cheerful menu tune, 32 s, played in an endless loop:
                    every note fades in and out inside its own slot, so the
                    end of the file meets its start at silence (no click).

sox runs in repeatable mode (-R) and lame without an ID3 tag, so a rebuild
gives the same bytes.

Usage: sounds.py ASSETS_DIR WORK_DIR
"""
import os
import subprocess
import sys

RATE = "44100"
BPM = 120
EIGHTH = 60.0 / BPM / 2  # 0.25 s


def sox(*args):
    subprocess.run(["sox", "-R", "-V1"] + list(args), check=True)


def lame(wav, mp3, bitrate):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), "--cbr",
                    "-q", "2", "--noreplaygain", wav, mp3], check=True)


def voice(path, notes, make):
    """notes: list of (name or None, length in eighths); make(name, dur) gives
    the sox synth arguments of one note. Segments are joined with ':' so sox
    writes them one after another into a single file."""
    args = ["-n", "-r", RATE, "-c", "1", "-b", "16", path]
    first = True
    for name, length in notes:
        dur = length * EIGHTH
        if not first:
            args.append(":")
        first = False
        if name is None:
            args += ["synth", "%.4f" % dur, "sine", "440", "vol", "0"]
        else:
            args += make(name, dur)
    sox(*args)


def lead_note(name, dur):
    return ["synth", "%.4f" % dur, "triangle", name, "sine", name,
            "remix", "1,2", "fade", "q", "0.008", "%.4f" % dur, "%.4f" % (dur * 0.7),
            "vol", "0.30"]


def bass_note(name, dur):
    return ["synth", "%.4f" % dur, "sine", name, "fade", "h", "0.01", "%.4f" % dur,
            "%.4f" % (dur * 0.5), "vol", "0.40"]


def drum_note(name, dur):
    if name == "k":  # soft kick: falling sine
        return ["synth", "%.4f" % dur, "sine", "150-45", "fade", "q", "0.002", "%.4f" % dur,
                "%.4f" % (dur - 0.01), "vol", "0.55"]
    # shaker: short filtered noise
    return ["synth", "%.4f" % dur, "whitenoise", "vol", "0.3", "highpass", "6000", "fade", "q", "0.002",
            "%.4f" % dur, "%.4f" % (dur - 0.01), "vol", "0.4"]


# A bright I-V-vi-IV tune in C major, 16 bars of 4/4; lengths in eighths.
MELODY_A = [
    ("E5", 1), ("G5", 1), ("C6", 2), ("G5", 1), ("E5", 1), ("G5", 2),
    ("D5", 1), ("G5", 1), ("B5", 2), ("A5", 1), ("G5", 1), ("D5", 2),
    ("C5", 1), ("E5", 1), ("A5", 2), ("G5", 1), ("E5", 1), ("C5", 2),
    ("F5", 1), ("A5", 1), ("C6", 2), ("A5", 1), ("F5", 1), ("G5", 2),
]
MELODY_B = [
    ("E5", 1), ("F5", 1), ("G5", 1), ("E5", 1), ("C6", 2), ("B5", 2),
    ("A5", 1), ("G5", 1), ("F5", 1), ("D5", 1), ("G5", 4),
    ("A5", 1), ("B5", 1), ("C6", 1), ("A5", 1), ("E5", 2), ("G5", 2),
    ("F5", 1), ("E5", 1), ("D5", 1), ("B4", 1), ("C5", 2), (None, 2),
]
MELODY = MELODY_A + MELODY_B + MELODY_A + MELODY_B

CHORDS_A = ["C3", "G2", "A2", "F2"]
CHORDS_B = ["C3", "F2", "A2", "G2"]
BASS = []
for root in CHORDS_A + CHORDS_B + CHORDS_A + CHORDS_B:
    fifth = {"C3": "G3", "G2": "D3", "A2": "E3", "F2": "C3"}[root]
    BASS += [(root, 2), (fifth, 2), (root, 2), (fifth, 2)]

DRUMS = [("k", 1), ("h", 1), ("h", 1), ("h", 1), ("k", 1), ("h", 1), ("k", 1), ("h", 1)] * 16


def build_music(work, out):
    lead = os.path.join(work, "lead.wav")
    bass = os.path.join(work, "bass.wav")
    drums = os.path.join(work, "drums.wav")
    voice(lead, MELODY, lead_note)
    voice(bass, BASS, bass_note)
    voice(drums, DRUMS, drum_note)
    mix = os.path.join(work, "music.wav")
    sox("-m", lead, bass, drums, mix, "gain", "-n", "-3")
    lame(mix, out, 48)


def build_click(work, out):
    wav = os.path.join(work, "click.wav")
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", wav,
        "synth", "0.07", "sine", "1500-600", "sine", "3000-1200", "remix", "1v0.8,2v0.2",
        "fade", "q", "0.002", "0.07", "0.06", "gain", "-n", "-8")
    lame(wav, out, 96)


def build_chime(work, out):
    parts = []
    for i, (note, start) in enumerate([("C6", 0.0), ("E6", 0.09), ("G6", 0.18), ("C7", 0.27)]):
        p = os.path.join(work, "chime%d.wav" % i)
        sox("-n", "-r", RATE, "-c", "1", "-b", "16", p,
            "synth", "0.9", "sine", note, "sine", note, "remix", "1v0.8,2v0.2",
            "fade", "q", "0.004", "0.9", "0.85", "pad", "%.2f" % start, "%.2f" % (0.27 - start),
            "vol", "0.5")
        parts.append(p)
    wav = os.path.join(work, "chime.wav")
    sox("-m", *parts, wav, "pad", "0", "0.3", "reverb", "30", "50", "60", "gain", "-n", "-3",
        "trim", "0", "1.3", "fade", "q", "0", "1.3", "0.3")
    lame(wav, out, 96)


def build_buzz(work, out):
    parts = []
    for i, (freq, start) in enumerate([("220", 0.0), ("165", 0.22)]):
        p = os.path.join(work, "buzz%d.wav" % i)
        sox("-n", "-r", RATE, "-c", "1", "-b", "16", p,
            "synth", "0.3", "sawtooth", freq, "sine", freq, "remix", "1v0.4,2v0.6",
            "lowpass", "900", "tremolo", "24", "40",
            "fade", "q", "0.01", "0.3", "0.12", "pad", "%.2f" % start, "%.2f" % (0.22 - start))
        parts.append(p)
    wav = os.path.join(work, "buzz.wav")
    sox("-m", *parts, wav, "gain", "-n", "-5")
    lame(wav, out, 96)


def main():
    assets, work = sys.argv[1], sys.argv[2]
    out = os.path.join(assets, "sounds")
    os.makedirs(out, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    build_click(work, os.path.join(out, "button.mp3"))
    build_chime(work, os.path.join(out, "right_answer.mp3"))
    build_buzz(work, os.path.join(out, "wrong_answer.mp3"))
    build_music(work, os.path.join(out, "main_menu.mp3"))
    print("sounds: wrote 4 MP3 files")


if __name__ == "__main__":
    main()
