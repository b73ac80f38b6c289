"""Every sound of the game, synthesised with sox (and the two voices spoken by espeak-ng),
then encoded to mono MP3 with lame.

Sounds are built from small pieces: notes (a waveform with a quick attack and a decay),
sweeps and filtered noise, joined one after another or mixed together. sox runs with
repeatable random numbers and no dither, so the files come out the same every time."""

import os
import shutil
import subprocess
import tempfile

RATE = 44100
BITRATE = 64

# Note frequencies used by the jingles.
C5, D5, E5, F5, G5, A5, B5 = 523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 987.77
C6, D6, E6, G6, A6, C7 = 1046.5, 1174.66, 1318.51, 1567.98, 1760.0, 2093.0


class Studio:
    """Makes intermediate WAV files in a scratch folder."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def _path(self):
        self.count += 1
        return os.path.join(self.folder, f"part{self.count}.wav")

    def _sox(self, *args):
        subprocess.run(["sox", "-R", "-D", "-V1", *map(str, args)], check=True)

    def note(self, freq, length, wave="sine", volume=0.5, attack=0.005, harmonics=True):
        """A plucked note: fast attack, exponential-looking decay, with a soft octave above."""
        out = self._path()
        layers = ["synth", length, wave, freq]
        if harmonics:
            layers += ["synth", length, "sine", "mix", freq * 2]
        self._sox("-n", "-r", RATE, "-c", 1, out, *layers,
                  "fade", "q", attack, length, length - attack, "vol", volume)
        return out

    def sweep(self, start, end, length, wave="sine", volume=0.5, fade_out=None, extra=()):
        out = self._path()
        fade_out = length * 0.4 if fade_out is None else fade_out
        self._sox("-n", "-r", RATE, "-c", 1, out, "synth", length, wave, f"{start}:{end}",
                  "fade", "h", 0.01, length, fade_out, *extra, "vol", volume)
        return out

    def noise(self, length, color="pinknoise", volume=0.5, effects=(), fade_in=0.005, fade_out=None):
        out = self._path()
        fade_out = length * 0.8 if fade_out is None else fade_out
        self._sox("-n", "-r", RATE, "-c", 1, out, "synth", length, color, *effects,
                  "fade", "q", fade_in, length, fade_out, "vol", volume)
        return out

    def silence(self, length):
        out = self._path()
        self._sox("-n", "-r", RATE, "-c", 1, out, "trim", 0, length)
        return out

    def join(self, *parts):
        out = self._path()
        self._sox(*parts, out)
        return out

    def mix(self, *parts):
        out = self._path()
        self._sox("-m", *parts, out)
        return out

    def at(self, offset, part):
        """part delayed by offset seconds (for mixing)."""
        return self.join(self.silence(offset), part) if offset > 0 else part

    def effect(self, part, *effects):
        out = self._path()
        self._sox(part, out, *effects)
        return out

    def speak(self, text, voice="en-us+f3", speed=150, pitch=70):
        raw = self._path()
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", raw, text],
                       check=True, stdout=subprocess.DEVNULL)
        out = self._path()
        self._sox(raw, "-r", RATE, "-c", 1, out, "highpass", 120, "treble", 4, "norm", -3)
        return out

    def arpeggio(self, notes, step, length, wave="triangle", volume=0.4):
        parts = [self.at(i * step, self.note(f, length, wave, volume)) for i, f in enumerate(notes)]
        return self.mix(*parts) if len(parts) > 1 else parts[0]


def _finish(studio, part, path, peak_db=-1.0):
    """Normalise, trim to at most the sound's own length and encode to MP3."""
    wav = studio.effect(part, "norm", peak_db)
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(BITRATE), "--cbr",
                    "--resample", "44.1", wav, path], check=True)


def eliminate(st, step):
    """Removal pop of chain step 1..7: one step higher on a pentatonic scale each time."""
    scale = [C5, D5, E5, G5, A5, C6, D6]
    f = scale[step - 1]
    pop = st.sweep(f * 0.6, f, 0.05, "sine", 0.5, 0.02)
    ring = st.note(f, 0.22, "triangle", 0.45)
    sparkle = st.at(0.03, st.note(f * 2, 0.16, "sine", 0.2, harmonics=False))
    return st.mix(st.join(pop, ring), sparkle)


def recipes(st):
    """Sound file name -> function making its WAV."""
    r = {}
    r["Sound_Click.mp3"] = lambda: st.mix(st.note(1400, 0.06, "sine", 0.6, 0.002), st.note(700, 0.05, "triangle", 0.3, 0.002))
    r["Sound_Buyitem.mp3"] = lambda: st.mix(st.note(B5, 0.1, "square", 0.25), st.at(0.08, st.note(E6, 0.35, "square", 0.25)),
                                            st.at(0.08, st.noise(0.2, "whitenoise", 0.08, ("highpass", 6000))))
    for step in range(1, 8):
        r[f"Sound_{step}Eliminate.mp3"] = (lambda n=step: eliminate(st, n))
    r["Sound_BlackHole1.mp3"] = lambda: st.sweep(900, 70, 0.7, "sine", 0.6, 0.3, ("tremolo", 18, 60))
    r["Sound_BlackHole2.mp3"] = lambda: st.mix(st.noise(0.6, "pinknoise", 0.5, ("lowpass", 900), 0.2, 0.35),
                                               st.at(0.3, st.sweep(120, 40, 0.4, "sine", 0.8, 0.3)))
    r["Sound_Crystal.mp3"] = lambda: st.arpeggio([C6, E6, G6, C7, G6], 0.07, 0.45, "sine", 0.35)
    r["Sound_GameEndCount.mp3"] = lambda: st.note(1800, 0.04, "triangle", 0.5, 0.001, harmonics=False)
    r["Sound_GameEndExp.mp3"] = lambda: st.note(1250, 0.05, "sine", 0.5, 0.001)
    r["Sound_GameEndLvup.mp3"] = lambda: st.mix(st.arpeggio([C5, E5, G5, C6], 0.1, 0.5, "square", 0.18),
                                                st.at(0.4, st.note(C6, 0.6, "triangle", 0.35)),
                                                st.at(0.4, st.note(E6, 0.6, "triangle", 0.25)))
    r["Sound_GameEndNewScore.mp3"] = lambda: st.mix(st.arpeggio([G5, C6, E6, G6], 0.12, 0.4, "square", 0.16),
                                                    st.at(0.5, st.note(C6, 0.9, "sawtooth", 0.12)),
                                                    st.at(0.5, st.note(E6, 0.9, "triangle", 0.2)),
                                                    st.at(0.5, st.note(G6, 0.9, "triangle", 0.2)),
                                                    st.at(0.5, st.noise(0.6, "whitenoise", 0.05, ("highpass", 7000))))
    r["Sound_GameTimer.mp3"] = lambda: countdown(st)
    r["Sound_GemGenrate.mp3"] = lambda: st.sweep(1600, 900, 0.1, "sine", 0.35, 0.06)
    r["Sound_GetBonus.mp3"] = lambda: st.mix(st.arpeggio([E6, G6, C7], 0.08, 0.35, "sine", 0.3),
                                             st.at(0.05, st.noise(0.5, "whitenoise", 0.06, ("highpass", 8000))))
    r["Sound_GetLife.mp3"] = lambda: st.mix(st.note(G5, 0.2, "triangle", 0.4), st.at(0.14, st.note(C6, 0.45, "triangle", 0.4)),
                                            st.at(0.14, st.note(E6, 0.45, "sine", 0.2)))
    r["Sound_MagicBomb.mp3"] = lambda: st.mix(st.noise(0.9, "brownnoise", 0.9, ("lowpass", 1200), 0.002, 0.8),
                                              st.sweep(150, 35, 0.5, "sine", 0.9, 0.4))
    r["Sound_MagicSpread1.mp3"] = lambda: st.mix(st.sweep(400, 1600, 0.6, "sine", 0.4, 0.2, ("tremolo", 12, 50)),
                                                 st.noise(0.6, "whitenoise", 0.08, ("highpass", 5000), 0.2, 0.3))
    r["Sound_MagicSpread2.mp3"] = lambda: st.arpeggio([C7, G6, E6, C6], 0.06, 0.35, "sine", 0.3)
    r["Sound_SupermodeEffect.mp3"] = lambda: fire_loop(st)
    r["Sound_SupermodeEliminate.mp3"] = lambda: st.mix(st.sweep(300, 1200, 0.08, "sawtooth", 0.3, 0.03),
                                                       st.at(0.06, st.note(C6, 0.3, "square", 0.22)),
                                                       st.noise(0.25, "whitenoise", 0.25, ("bandpass", 3000, "1q"), 0.002, 0.2))
    r["Sound_TimeMachine.mp3"] = lambda: st.effect(st.join(st.sweep(1200, 300, 0.35, "sine", 0.5, 0.05),
                                                           st.sweep(300, 1200, 0.35, "sine", 0.5, 0.2)),
                                                   "phaser", 0.8, 0.74, 3, 0.4, 0.5, "-t")
    r["Sound_YanhuaNew.mp3"] = lambda: st.join(st.sweep(600, 2400, 0.45, "sine", 0.25, 0.05),
                                              st.mix(st.noise(0.8, "pinknoise", 0.8, ("lowpass", 2500), 0.002, 0.7),
                                                     st.noise(0.8, "whitenoise", 0.15, ("highpass", 5000, "tremolo", 25, 90), 0.05, 0.6)))
    r["Voice_Ready.mp3"] = lambda: st.mix(st.effect(st.speak("Ready?"), "reverb", 30),
                                          st.arpeggio([C5, E5, G5], 0.09, 0.3, "triangle", 0.15))
    r["Voice_Go.mp3"] = lambda: st.mix(st.effect(st.speak("Go!", pitch=80), "reverb", 30),
                                       st.arpeggio([G5, C6, E6, G6], 0.06, 0.4, "square", 0.12))
    return r


def countdown(st):
    """The last ten seconds of a round: a tick each second, the last three higher and doubled."""
    beats = []
    for second in range(10):
        urgent = second >= 7
        tick = st.note(1500 if urgent else 1000, 0.08, "square" if urgent else "triangle", 0.35 if urgent else 0.3, 0.001)
        if urgent:
            tick = st.mix(tick, st.at(0.12, st.note(1500, 0.06, "square", 0.25, 0.001)))
        beats.append(st.join(tick, st.silence(1.0 - (0.18 if urgent else 0.08))))
    return st.join(*beats)


def fire_loop(st):
    """Crackling flame bed for super mode; it loops, so it starts and ends at the same level."""
    bed = st.noise(2.0, "brownnoise", 0.6, ("lowpass", 700, "tremolo", 6, 40), 0.0, 0.0)
    crackle = st.noise(2.0, "whitenoise", 0.12, ("highpass", 3000, "tremolo", 31, 95), 0.0, 0.0)
    return st.effect(st.mix(bed, crackle), "fade", "t", 0.02, 2.0, 0.02)


def make(out_dir):
    for tool in ("sox", "lame", "espeak-ng"):
        if shutil.which(tool) is None:
            raise SystemExit(f"make_assets: sounds need {tool} (see tools/debian-packages.txt)")
    with tempfile.TemporaryDirectory() as folder:
        st = Studio(folder)
        for name, recipe in recipes(st).items():
            _finish(st, recipe(), os.path.join(out_dir, name))
